/*
 * Decides whether single sizes and floating rectangles are in range, with plain comparisons and no
 * state. Both size checks choose a limit by the kind and share one range test, which refuses NaN
 * and infinity.
 */
#include "dock/dock_rules.h"

#include <cmath>

namespace velk {

namespace {

bool length_ok(float value, float most) { return std::isfinite(value) && value >= 0 && value <= most; }

}  // namespace

bool split_size_ok(SplitSizeKind kind, float size) {
  switch (kind) {
    case SplitSizeKind::Fraction: return length_ok(size, 1.0f);
    case SplitSizeKind::FirstFixed:
    case SplitSizeKind::SecondFixed: return length_ok(size, dock_max_length);
  }
  // Reached when the kind holds a number that is none of its enumerators, as a cast can produce.
  return false;
}

bool entry_size_ok(EntrySizeKind kind, float size) {
  switch (kind) {
    case EntrySizeKind::Auto: return true;
    case EntrySizeKind::Fixed: return length_ok(size, dock_max_length);
  }
  return false;
}

bool floating_rect_ok(const DockRect& rect) {
  const auto extent_ok = [](float v) { return v > 0 && v <= dock_max_length; };  // false for NaN
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::fabs(rect.x) <= dock_max_length &&
         std::fabs(rect.y) <= dock_max_length && extent_ok(rect.width) && extent_ok(rect.height);
}

}  // namespace velk
