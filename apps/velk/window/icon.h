#pragma once
// The window's icon: the VELK mark, a 1024 × 1024 RGBA PNG built into the program.
#include <cstdint>
#include <span>

namespace velk {

std::span<const std::uint8_t> window_icon_png();

}  // namespace velk
