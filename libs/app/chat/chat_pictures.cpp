/*
 * Turns pictures from files, the open dialog or the clipboard into base64 JPEG attachments waiting
 * in the chat session. A file's extension picks the decoder, the decoder gives RGBA pixels, and
 * prepare_picture shrinks and encodes them; a clipboard PNG enters the same path at the decoding
 * step. Failures come back as Result errors and end as notices in the transcript, except for a
 * clipboard PNG that does not decode, which only makes attach_clipboard_picture return false.
 */
#include "app/chat/chat_pictures.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#include <webp/decode.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/app.h"
#include "app/chat/chat_state.h"
#include "app/platform/platform.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/base64.h"

namespace velk {

namespace {

constexpr std::uint32_t longest_side = 1600;

enum class PictureFormat { Png, Jpeg, Webp };

// Expects the extension with its dot, as path::extension gives it, and lowers the case of its own
// copy, so ".PNG" and ".png" are the same. The lambda takes unsigned char because tolower is
// undefined for negative values.
std::optional<PictureFormat> format_of_extension(std::string extension) {
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return PictureFormat::Png;
  if (extension == ".jpg" || extension == ".jpeg") return PictureFormat::Jpeg;
  if (extension == ".webp") return PictureFormat::Webp;
  return std::nullopt;
}

Result<RgbaPicture> decode_webp(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  int width = 0, height = 0;
  // Reads only the header, which gives bytes of another format their own message. A file cut short
  // can pass here and fail in the decoding below.
  if (!WebPGetInfo(data, bytes.size(), &width, &height)) return fail("not a WebP picture");
  // The buffer belongs to libwebp and has to be released with WebPFree, on the error return too.
  std::unique_ptr<std::uint8_t, decltype(&WebPFree)> pixels(WebPDecodeRGBA(data, bytes.size(), &width, &height),
                                                             &WebPFree);
  if (!pixels || width <= 0 || height <= 0) return fail("the WebP picture cannot be decoded");
  RgbaPicture picture{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
  // The cast comes first so that the product is worked out in size_t; width * height * 4 in int
  // could overflow for a large picture.
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return picture;
}

// The file's content is decoded by the format its extension names, not by what it looks like.
Result<RgbaPicture> decode_as(const std::string& bytes, PictureFormat format) {
  // stb_image detects the format by itself and would accept a PNG named .jpg, so the signature is
  // compared with the extension's format before it sees the bytes.
  switch (format) {
    case PictureFormat::Png:
      if (!bytes.starts_with("\x89PNG\r\n\x1a\n")) return fail("not a PNG picture");
      break;
    case PictureFormat::Jpeg:
      if (!bytes.starts_with("\xff\xd8\xff")) return fail("not a JPEG picture");
      break;
    case PictureFormat::Webp:
      return decode_webp(bytes);
  }
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, which is why the copy below
  // can count on 4 bytes a pixel; `channels` receives the file's own count and is not used.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                            &height, &channels, 4),
      &stbi_image_free);
  if (!pixels) return fail(stbi_failure_reason() ? stbi_failure_reason() : "the picture cannot be decoded");
  RgbaPicture picture{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return picture;
}

// The JPEG writer hands over its output in pieces, so each call appends to the string behind
// `context`.
void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

Result<PreparedPicture> prepare_picture(const RgbaPicture& picture) {
  // The resize and the copy below read width * height * 4 bytes, so a shorter buffer is refused
  // here.
  if (picture.width == 0 || picture.height == 0 ||
      picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
    return fail("the picture has no pixels");
  }
  std::uint32_t width = picture.width, height = picture.height;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* pixels = picture.rgba.data();
  if (std::max(width, height) > longest_side) {
    // The smaller of the two ratios makes both sides fit and keeps the proportions: 4000 × 3000
    // gives min(0.4, 0.533) = 0.4, hence 1600 × 1200.
    const double scale = std::min(double(longest_side) / width, double(longest_side) / height);
    // A very thin picture would round to nothing: 5000 × 1 scales by 0.32 to a height of 0, which
    // is raised to 1.
    width = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(width * scale)));
    height = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(height * scale)));
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (stbir_resize_uint8_generic(picture.rgba.data(), static_cast<int>(picture.width), static_cast<int>(picture.height),
                                   0, rgba.data(), static_cast<int>(width), static_cast<int>(height), 0, 4,
                                   STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                   STBIR_COLORSPACE_LINEAR, nullptr) == 0) {
      return fail("the picture cannot be scaled");
    }
    // `pixels` now points into the local buffer; without scaling it keeps pointing at the caller's
    // picture, which is not copied.
    pixels = rgba.data();
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  // Three of each four bytes are kept. Alpha is dropped without blending, so a transparent pixel
  // shows the colour stored under it.
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
    std::copy_n(pixels + i * 4, 3, rgb.data() + i * 3);
  }
  std::string jpeg;
  if (stbi_write_jpg_to_func(append_bytes, &jpeg, static_cast<int>(width), static_cast<int>(height), 3, rgb.data(), 75) ==
      0) {
    return fail("the picture cannot be encoded as JPEG");
  }
  return PreparedPicture{"image/jpeg", base64_encode(jpeg)};
}

Result<ChatAttachment> picture_attachment(const std::filesystem::path& path) {
  const std::string shown = path.string();
  // The extension is checked before the file is opened, so an unsupported file gets its notice
  // even when it does not exist.
  const std::optional<PictureFormat> format = format_of_extension(path.extension().string());
  if (!format) return fail(fmt::format(fmt::runtime(translate(msg("{}: only pictures (PNG, JPEG, WebP) go to the assistant"))), shown));
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(fmt::format("{}: {}", shown, "the file cannot be read"));
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  Result<RgbaPicture> picture = decode_as(bytes, *format);
  if (!picture) return fail(fmt::format("{}: {}", shown, picture.error()));
  Result<PreparedPicture> prepared = prepare_picture(*picture);
  if (!prepared) return fail(prepared.error());
  return ChatAttachment{path.filename().string(), prepared->mime, std::move(prepared->data)};
}

void attach_picture_file(App& app, const std::filesystem::path& path) {
  ChatSession& chat = app.chat->session;
  if (Result<ChatAttachment> attachment = picture_attachment(path)) chat.pictures.push_back(std::move(*attachment));
  else chat.transcript.push_back({TranscriptEntry::Notice{attachment.error()}});
}

void attach_picture_from_dialog(App& app) {
  const DialogFilesAnswer chosen =
      app.platform->open_files_dialog(FileFilter{std::string(msg("Image")), {"png", "jpg", "jpeg", "webp"}});
  if (!chosen) return;
  for (const std::filesystem::path& path : *chosen) attach_picture_file(app, path);
}

bool attach_clipboard_picture(App& app) {
  ClipboardContent content = app.platform->read_clipboard();
  // Copied files win over a picture on the same clipboard. The answer is true even when each of
  // them ended as a notice.
  if (!content.files.empty()) {
    for (const std::filesystem::path& path : content.files) attach_picture_file(app, path);
    return true;
  }
  if (!content.png) return false;
  Result<RgbaPicture> picture = decode_as(*content.png, PictureFormat::Png);
  if (!picture) return false;
  ChatSession& chat = app.chat->session;
  if (Result<PreparedPicture> prepared = prepare_picture(*picture)) {
    // The number is the count of waiting pictures plus one, so it starts again at 1 once a message
    // has taken them.
    const std::string name =
        fmt::format(fmt::runtime(translate(msg("picture {}"))), chat.pictures.size() + 1);
    chat.pictures.push_back({name, prepared->mime, std::move(prepared->data)});
  } else {
    chat.transcript.push_back({TranscriptEntry::Notice{prepared.error()}});
  }
  return true;
}

void paste_into_chat(App& app, bool seen, bool held, double time) {
  ChatSession& chat = app.chat->session;
  // With the last look at 10.0, a held key at 10.05 attaches nothing and moves the look to 10.05.
  // A paste seen without the key held does not move it. Held frames must come no more than 0.4 s
  // apart for one press to count once.
  if ((seen || held) && time - chat.last_paste > 0.4) {
    chat.last_paste = time;
    attach_clipboard_picture(app);
  } else if (held) {
    chat.last_paste = time;
  }
}

}  // namespace velk
