#pragma once
// A point on screen in toolkit points, y growing downwards: what the dock and the views share.

namespace velk {

struct ScreenPoint {
  float x = 0;
  float y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

}  // namespace velk
