#pragma once
// The front view's two tools: guide lines (placed with a click, moved by dragging them) and the
// opening tools, which put a shelf, a partition, a front panel, a door or drawers into the
// opening under the pointer. What they send is a design command of plain parameters.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "view/front_projection.h"
#include "view/view_state.h"

namespace velk {

// A design command the view asks for, with its parameters.
struct ViewCommand {
  std::string name;
  json::Value params;
  bool operator==(const ViewCommand&) const = default;
};

// A millimetre value for a command: a whole number as an integer, so that it reads 30, not 30.0.
json::Value length_value(double mm);

// The armed opening tool, as the palette sets it.
struct OpeningTool {
  std::string material;
  std::string fronts;           // drawer front heights: "140 280 auto"
  std::string name = "door";    // horizontal, vertical, front, door or drawers
  std::string mount = "overlay";
  std::array<double, 4> gaps{};
  bool double_door = false;
  bool operator==(const OpeningTool&) const = default;
};

// The drawer front heights of the fronts text: pieces split at white space, "auto" (or its word
// in the current language, any case) an automatic 0, commas read as points; other pieces left out.
std::vector<double> drawer_front_heights_text(std::string_view fronts);

// The first x or y guide whose screen line lies less than 4 points from the press.
std::optional<std::size_t> guide_under_pointer(std::span<const ViewGuide> guides, const FrontProjection& projection,
                                               ScreenPoint press);

}  // namespace velk
