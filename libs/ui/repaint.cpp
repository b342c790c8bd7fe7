/*
 * Holds the earliest asked-for frame moment in one atomic, in clock ticks. Requests only lower it,
 * a starting frame resets it once it is due, and the loop reads from it how long it may sleep.
 */
#include "ui/repaint.h"

namespace velk::ui {

void RepaintScheduler::request_repaint(Clock::duration after) {
  const std::int64_t at = (Clock::now() + after).time_since_epoch().count();
  std::int64_t current = deadline_.load();
  while (at < current) {
    // A failed exchange reloads `current`, so the loop test decides again whether this request is
    // still the earlier one.
    if (deadline_.compare_exchange_weak(current, at)) {
      if (wake_ && waiting_.load()) wake_();
      return;
    }
  }
}

std::optional<RepaintScheduler::Clock::duration> RepaintScheduler::wait_time(Clock::time_point now) const {
  const std::int64_t at = deadline_.load();
  if (at == none) return std::nullopt;
  const auto left = Clock::duration(at) - now.time_since_epoch();
  return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

void RepaintScheduler::frame_started(Clock::time_point now) {
  std::int64_t current = deadline_.load();
  while (current != none && current <= now.time_since_epoch().count()) {
    if (deadline_.compare_exchange_weak(current, none)) return;
  }
}

}  // namespace velk::ui
