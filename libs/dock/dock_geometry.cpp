/*
 * Computes the rectangles and lengths of the dock layout from plain numbers, keeping no state
 * between calls. A stored split size becomes a layout, is limited to the range both sides allow
 * and is laid out again; a separator drag then runs the other way, from the shown layout back to a
 * size of the same kind. Tab headers are shared out separately, by shrinking first and hiding
 * last. Drop zones, previews and window placement work on one rectangle. Split and drop functions
 * answer bad input with no value, while the header and clamping functions substitute usable
 * numbers.
 */
#include "dock/dock_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velk {

namespace {

// Callers run this before their range checks, because a NaN makes comparisons such as `x1 < x0`
// false and would slip through.
bool all_finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// A width of a tab bar made safe: not finite is 0, else within [0, 1,000,000].
double safe_width(float value) { return std::isfinite(value) ? std::clamp(double(value), 0.0, double(dock_max_length)) : 0.0; }

// The widths of the given headers under the largest common cap that lets them fit into `length`
// (never below min(desired, minimum)), each then limited to what is left of `length`.
std::vector<std::pair<std::size_t, float>> capped_widths(const std::vector<double>& desired,
                                                         const std::vector<std::size_t>& indices, double length,
                                                         double minimum) {
  // A header that wants less than the minimum keeps its own width: with minimum 40 and cap 60,
  // desired widths of 100, 50 and 30 become 60, 50 and 30.
  const auto width_under = [&](std::size_t i, double cap) {
    return std::min(desired[i], std::max(cap, std::min(desired[i], minimum)));
  };
  // The sum never falls as the cap grows, which is what makes the halving below valid.
  const auto fits = [&](double cap) {
    double sum = 0;
    for (const auto i : indices) sum += width_under(i, cap);
    return sum <= length;
  };
  double lo = minimum;
  double hi = minimum;
  for (const auto i : indices) hi = std::max(hi, desired[i]);
  double cap = lo;
  if (fits(hi)) {
    cap = hi;
  } else if (fits(lo)) {
    // `lo` fits and `hi` does not, at each step. Desired widths 100 and 50 in a length of 120
    // close in on a cap of 70, since 70 + 50 = 120.
    for (int halving = 0; halving < 32; ++halving) {
      const double mid = (lo + hi) / 2;
      (fits(mid) ? lo : hi) = mid;
    }
    // The side known to fit, so rounding in the search cannot push the sum over the length.
    cap = lo;
  }
  std::vector<std::pair<std::size_t, float>> out;
  // When even the minimum widths do not fit, the cap stays at the minimum and this running rest
  // cuts the later headers, down to 0 if need be.
  double left = length;
  for (const auto i : indices) {
    const double width = std::clamp(width_under(i, cap), 0.0, std::max(left, 0.0));
    left -= width;
    out.emplace_back(i, static_cast<float>(width));
  }
  return out;
}

}  // namespace

ScreenRect screen_rect_of(const DockRect& rect) {
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

DockRect dock_rect_of(const ScreenRect& rect) { return {rect.x0, rect.y0, rect.width(), rect.height()}; }

// An empty or inverted rectangle fails, and a side of exactly `dock_max_length` passes. Finite
// edges may still be too far apart for a float; the infinite extent then fails the upper bound.
bool rect_acceptable(const ScreenRect& rect) {
  const auto extent_ok = [](float v) { return v > 0 && v <= dock_max_length; };
  return all_finite({rect.x0, rect.y0, rect.x1, rect.y1}) && extent_ok(rect.width()) && extent_ok(rect.height());
}

// Unlike rect_acceptable, this takes a rectangle of zero size. For 0..1000 with gap 4 and fraction
// 0.5, 996 is available: the first part is 0..498, the separator 498..502 and the second part
// 502..1000.
std::optional<SplitLayout> split_layout(const ScreenRect& rect, bool vertical, SplitSizeKind kind, float size,
                                        float gap, float minimum) {
  if (!all_finite({rect.x0, rect.y0, rect.x1, rect.y1, gap, minimum, size})) return std::nullopt;
  if (rect.x1 < rect.x0 || rect.y1 < rect.y0 || gap < 0 || minimum < 0) return std::nullopt;
  const float start = vertical ? rect.y0 : rect.x0;
  const float end = vertical ? rect.y1 : rect.x1;
  const float length = end - start;
  if (!std::isfinite(length)) return std::nullopt;
  // A gap longer than the rectangle takes the whole length and leaves both parts empty.
  const float g = std::min(gap, length);
  const float available = length - g;
  float first = 0;
  switch (kind) {
    case SplitSizeKind::Fraction: first = size * available; break;
    case SplitSizeKind::FirstFixed: first = size; break;
    case SplitSizeKind::SecondFixed: first = static_cast<float>(double(available) - double(size)); break;
    default: return std::nullopt;
  }
  // Half of what is available caps the minimum, so the clamp's bounds cannot cross: with 60
  // available and a minimum of 50, each part gets 30.
  const float keep = std::min(minimum, available / 2);
  first = std::clamp(first, keep, available - keep);
  // Rounding in the sums could pass the far edge. Limiting both to `end`, and sharing them between
  // neighbours, keeps the three rectangles touching and inside.
  const float first_end = std::min(start + first, end);
  const float second_start = std::min(start + first + g, end);
  const auto along = [&](float from, float to) {
    return vertical ? ScreenRect{rect.x0, from, rect.x1, to} : ScreenRect{from, rect.y0, to, rect.y1};
  };
  return SplitLayout{along(start, first_end), along(first_end, second_start), along(second_start, end), first,
                     available};
}

// The movement starts from the length as laid out, not from `size`, so a size the layout had to
// limit causes no jump. With 996 available, a first length of 498 and a delta of 102, the result
// is 600 as FirstFixed, 396 as SecondFixed and about 0.602 as Fraction.
std::optional<SplitSize> split_size_from_drag(const SplitLayout& layout, SplitSizeKind kind, float size, float delta,
                                              float minimum) {
  const float available = layout.available;
  if (!all_finite({available, layout.first_length, size, delta, minimum}) || available <= 0 || minimum < 0)
    return std::nullopt;
  const float keep = std::min(minimum, available / 2);
  const float first = std::clamp(layout.first_length + delta, keep, available - keep);
  switch (kind) {
    case SplitSizeKind::Fraction: return SplitSize{kind, first / available};
    case SplitSizeKind::FirstFixed: return SplitSize{kind, first};
    case SplitSizeKind::SecondFixed: return SplitSize{kind, static_cast<float>(double(available) - double(first))};
  }
  return std::nullopt;
}

// Minimums that do not fit together shrink in proportion: 300 and 100 in 200 become 150 and 50,
// which leaves the single length 150.
LengthRange first_length_range(float available, float first_min, float first_max, float second_min,
                               float second_max) {
  const float both = first_min + second_min;
  const float scale = both > available ? available / std::fmax(both, 1.0f) : 1.0f;
  const float lo1 = std::fmin(first_min * scale, available);
  const float hi2 = std::fmin(std::fmax(available - second_min * scale, lo1), available);
  const float lo = std::fmax(lo1, available - second_max);
  const float hi = std::fmin(hi2, first_max);
  // Maximums that cannot both hold are dropped in favour of the minimums: with 1000 available,
  // maximums 300 and 400 would need at least 600 and at most 300. Minimums of 100 each then give
  // 100..900.
  if (lo <= hi) return {lo, hi};
  return {lo1, hi2};
}

std::optional<SplitSizing> size_split(const ScreenRect& rect, bool vertical, SplitSizeKind kind, float size,
                                      float gap, const SizeLimits& first, const SizeLimits& second) {
  // Laid out without a minimum, since the limits of both sides are applied through the range
  // below.
  const auto own = split_layout(rect, vertical, kind, size, gap, 0);
  if (!own) return std::nullopt;
  const auto range = vertical ? first_length_range(own->available, first.min_height, first.max_height,
                                                   second.min_height, second.max_height)
                              : first_length_range(own->available, first.min_width, first.max_width,
                                                   second.min_width, second.max_width);
  const float length = std::fmin(range.hi, std::fmax(range.lo, own->first_length));
  // The limited length is laid out as FirstFixed whatever the stored kind is. The stored size
  // itself is not changed, so it counts again once there is room.
  const auto shown = split_layout(rect, vertical, SplitSizeKind::FirstFixed, length, gap, 0);
  if (!shown) return std::nullopt;
  return SplitSizing{*shown, range};
}

// `drag` is measured from the layout in `sizing`. Limiting the end position first turns an
// overlong drag into the movement still allowed: from 498 with a range up to 600, 150 becomes 102.
// The range already holds the minimums, hence the 0.
std::optional<SplitSize> drag_split_separator(const SplitSizing& sizing, SplitSizeKind kind, float size, float drag) {
  if (!std::isfinite(drag)) return std::nullopt;
  const float from = sizing.layout.first_length;
  const float to = std::fmin(sizing.range.hi, std::fmax(sizing.range.lo, from + drag));
  return split_size_from_drag(sizing.layout, kind, size, to - from, 0);
}

// Tries the mildest step first: full widths, then a common cap, then hiding. For three headers of
// 100 with minimum 60, length 150, button 20 and the last one active, the minimums need 180, so
// the budget is 130: headers 0 and 2 show at about 65 each and header 1 is hidden.
HeaderShares share_lengths(std::span<const float> desired, std::size_t active, float available, float minimum,
                           float overflow_width) {
  HeaderShares shares;
  const std::size_t count = desired.size();
  if (count == 0) return shares;
  std::vector<double> want(count);
  std::transform(desired.begin(), desired.end(), want.begin(), safe_width);
  const double length = safe_width(available);
  const double least = safe_width(minimum);
  double sum = 0;
  double least_sum = 0;
  for (const double w : want) {
    sum += w;
    least_sum += std::min(w, least);
  }
  std::vector<std::size_t> all(count);
  for (std::size_t i = 0; i < count; ++i) all[i] = i;
  if (sum <= length) {
    for (const auto i : all) shares.shown.emplace_back(i, static_cast<float>(want[i]));
    return shares;
  }
  // A lone header takes the whole length even below the minimum, and is never hidden.
  if (count == 1) {
    shares.shown.emplace_back(0, static_cast<float>(length));
    return shares;
  }
  if (least_sum <= length) {
    shares.shown = capped_widths(want, all, length, least);
    return shares;
  }
  // Some headers hide behind the overflow button; the active one always shows.
  const double button = std::min(safe_width(overflow_width), length);
  const double budget = length - button;
  // An active index past the end counts as the last header.
  const std::size_t first = std::min(active, count - 1);
  std::vector<bool> chosen(count, false);
  chosen[first] = true;
  double running = std::min(want[first], least);
  // The active header's minimum is reserved before this pass, even if it alone exceeds the budget.
  // A header that does not fit is skipped, not a stopping point, so a narrower one after it may
  // still show.
  for (std::size_t i = 0; i < count; ++i) {
    if (chosen[i] || running + std::min(want[i], least) > budget) continue;
    chosen[i] = true;
    running += std::min(want[i], least);
  }
  std::vector<std::size_t> shown;
  // Filling both lists by index keeps the headers in tab order, although the active one was chosen
  // first.
  for (std::size_t i = 0; i < count; ++i) (chosen[i] ? shown : shares.hidden).push_back(i);
  shares.shown = capped_widths(want, shown, budget, least);
  shares.overflow_width = static_cast<float>(button);
  return shares;
}

// The nearest edge wins if the pointer is within a quarter of the size from it, the quarter
// included; further in is the centre. Distances are fractions of width and height, so a wide area
// has wide side zones. In a corner with equal fractions, left and right come before top and
// bottom.
std::optional<DockSide> hit_drop_zone(const ScreenRect& rect, float header_height, ScreenPoint pointer) {
  if (!rect_acceptable(rect) || !all_finite({pointer.x, pointer.y, header_height}) || header_height < 0)
    return std::nullopt;
  if (pointer.x < rect.x0 || pointer.x > rect.x1 || pointer.y < rect.y0 || pointer.y > rect.y1) return std::nullopt;
  if (pointer.y < rect.y0 + std::min(header_height, rect.height())) return DockSide::Center;
  const float fx = (pointer.x - rect.x0) / rect.width();
  const float fy = (pointer.y - rect.y0) / rect.height();
  const std::array<std::pair<DockSide, float>, 4> candidates = {
      {{DockSide::Left, fx}, {DockSide::Right, 1 - fx}, {DockSide::Top, fy}, {DockSide::Bottom, 1 - fy}}};
  auto nearest = candidates[0];
  for (const auto& candidate : candidates)
    if (candidate.second < nearest.second) nearest = candidate;  // a tie keeps the earlier side
  return nearest.second > 0.25f ? DockSide::Center : nearest.first;
}

std::optional<ScreenRect> drop_preview_rect(const ScreenRect& rect, DockSide side) {
  if (!rect_acceptable(rect)) return std::nullopt;
  const float mid_x = rect.x0 + rect.width() / 2;
  const float mid_y = rect.y0 + rect.height() / 2;
  switch (side) {
    case DockSide::Center: return rect;
    case DockSide::Left: return ScreenRect{rect.x0, rect.y0, mid_x, rect.y1};
    case DockSide::Right: return ScreenRect{mid_x, rect.y0, rect.x1, rect.y1};
    case DockSide::Top: return ScreenRect{rect.x0, rect.y0, rect.x1, mid_y};
    case DockSide::Bottom: return ScreenRect{rect.x0, mid_y, rect.x1, rect.y1};
  }
  return std::nullopt;
}

// The size is limited before the position, because the furthest allowed corner depends on it: a
// width of 280 at x 1290 in 0..1400 moves to 1120. An unusable `area` returns the rectangle as it
// came.
ScreenRect clamp_rect_into(const ScreenRect& rect, const ScreenRect& area) {
  if (!rect_acceptable(area)) return rect;
  // fmax and fmin pass over a NaN, so a broken rectangle still lands inside the area.
  const float width = std::fmin(std::fmax(rect.width(), 1.0f), area.width());
  const float height = std::fmin(std::fmax(rect.height(), 1.0f), area.height());
  const float x = std::fmin(std::fmax(rect.x0, area.x0), area.x1 - width);
  const float y = std::fmin(std::fmax(rect.y0, area.y0), area.y1 - height);
  return {x, y, x + width, y + height};
}

}  // namespace velk
