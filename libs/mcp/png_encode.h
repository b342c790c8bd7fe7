#pragma once
// PNG files of 8-bit RGBA pixels.
#include <cstdint>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `rgba` holds width × height pixels, four bytes each, rows top down. Always colour type 6 (RGBA),
// whatever the pixels, so that readers see one format; compressed at a fast zlib level.
Result<std::string> encode_png_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height);

}  // namespace velk
