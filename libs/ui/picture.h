#pragma once
// An RGBA picture as the window shows, reads back and stores it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velk::ui {

// Width × height pixels of four bytes (R, G, B, A), rows from the top.
struct Picture {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  bool operator==(const Picture&) const = default;
};

// The picture in a PNG, JPEG or other file format stb reads, judged by its contents; none when the
// bytes are not a picture.
std::optional<Picture> decode_picture(std::string_view bytes);

// The picture scaled down to fit within max_width × max_height with its proportions kept (each side
// at least one pixel); a picture that fits already is returned as it is.
Picture fit_within(const Picture& picture, std::uint32_t max_width, std::uint32_t max_height);

}  // namespace velk::ui
