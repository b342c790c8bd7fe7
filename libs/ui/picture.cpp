/*
 * Turns encoded image bytes into tightly packed RGBA with stb, and scales such pictures down.
 */
#include "ui/picture.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velk::ui {

std::optional<Picture> decode_picture(std::string_view bytes) {
  // stb takes the length as an int, so larger input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds; channels only receives the file's
  // own count.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Picture p;
  p.width = static_cast<std::uint32_t>(w);
  p.height = static_cast<std::uint32_t>(h);
  p.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // The pixels have been copied, and stb's buffer must go back through its own free.
  stbi_image_free(pixels);
  return p;
}

Picture fit_within(const Picture& picture, std::uint32_t max_width, std::uint32_t max_height) {
  if (picture.width <= max_width && picture.height <= max_height) return picture;
  // The tighter side decides: 300 × 150 into 72 × 72 takes 0.24, not 0.48.
  const double scale = std::min(double(max_width) / picture.width, double(max_height) / picture.height);
  Picture out;
  out.width = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(picture.width * scale)));
  out.height = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(picture.height * scale)));
  out.width = std::min(out.width, max_width);
  out.height = std::min(out.height, max_height);
  out.rgba.resize(std::size_t{out.width} * out.height * 4);
  // A stride of 0 tells stb that the rows follow each other without gaps.
  stbir_resize_uint8(picture.rgba.data(), int(picture.width), int(picture.height), 0, out.rgba.data(),
                     int(out.width), int(out.height), 0, 4);
  return out;
}

}  // namespace velk::ui
