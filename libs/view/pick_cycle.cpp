/*
 * Chooses which of the stacked parts a click picks, with the last click kept in the caller's
 * PickCycle.
 */
#include "view/pick_cycle.h"

#include <cmath>

namespace velk {

std::optional<std::size_t> cycle_pick(PickCycle& cycle, ScreenPoint click, double time,
                                      std::span<const std::size_t> candidates, bool enabled) {
  std::uint64_t index = 0;
  if (enabled && cycle.active && std::hypot(click.x - cycle.x, click.y - cycle.y) < 3 && time - cycle.time < 1.5)
    index = cycle.index + 1;
  cycle = PickCycle{true, click.x, click.y, time, index};
  if (candidates.empty()) return std::nullopt;
  // The stored index keeps growing; the remainder wraps it to the current list.
  return candidates[index % candidates.size()];
}

}  // namespace velk
