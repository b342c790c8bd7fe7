#pragma once
// The outcome of a change to the layout. The names are also the text the window shows.
#include <cstdint>
#include <expected>
#include <string_view>

namespace velk {

enum class DockError : std::uint8_t {
  LimitExceeded = 0,     // a count, depth or path length is over its limit
  DuplicatePanel = 1,    // a tab occurs twice in the layout
  MissingPanel = 2,      // the tab is not in the layout, or there is no root where one is needed
  MissingTarget = 3,     // the target tab, the tab named by `place` or the split path leads nowhere
  InvalidSelection = 4,  // an active index is out of range
  InvalidGeometry = 5,   // a rectangle or size is not acceptable, or a floating group is empty
  InvalidPlacement = 6,  // a tab onto itself, a split of a floating group, a side that is none
  NotAllowed = 7,        // refused by the tab permissions
};

using DockStatus = std::expected<void, DockError>;

std::string_view dock_error_name(DockError error);

}  // namespace velk
