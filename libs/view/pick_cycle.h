#pragma once
// Click-again picking: a click that repeats where the last one was, soon after it, picks the next
// part under the pointer, so parts stacked in depth can each be reached.
#include <cstdint>
#include <optional>
#include <span>

#include "view/camera.h"

namespace velk {

struct PickCycle {
  bool active = false;
  float x = 0, y = 0;  // screen points of the last click
  double time = 0;     // seconds of the toolkit's clock
  std::uint64_t index = 0;
  bool operator==(const PickCycle&) const = default;
};

// The part to pick among `candidates` (topmost first), or none without candidates. A click less
// than 3 points from the last one and less than 1.5 s after it takes the next candidate when
// `enabled`; any other click starts again at the topmost. The click is recorded either way.
std::optional<std::size_t> cycle_pick(PickCycle& cycle, ScreenPoint click, double time,
                                      std::span<const std::size_t> candidates, bool enabled);

}  // namespace velk
