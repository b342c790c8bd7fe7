#pragma once
// The chosen sheet of the cutting tab as rectangles to paint: the sheet, the leftovers worth
// keeping and the parts, each with its fill, outline and centred text, in screen points.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/production/production_state.h"

namespace velk {

using Rgb8 = std::array<std::uint8_t, 3>;

struct SheetPaintRect {
  float x = 0, y = 0, width = 0, height = 0;
  Rgb8 fill{};
  Rgb8 outline{};
  float outline_width = 1;
  std::string text;  // centred; empty for none
  float text_size = 0;
  Rgb8 text_colour{};
  bool clip_text = false;  // the text is cut off at the rectangle's edges
  bool operator==(const SheetPaintRect&) const = default;
};

// The sheet scaled into the area with a margin of 20 on every side, x to the right and y down:
// the sheet first, then the usable leftovers, then the parts in placement order.
std::vector<SheetPaintRect> sheet_drawing(const SheetLayout& layout, const SheetSpec& sheet,
                                          const std::vector<CutPartText>& parts, float left, float top, float width,
                                          float height);

}  // namespace velk
