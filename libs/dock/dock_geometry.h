#pragma once
// The dock's pure geometry: how a split divides its rectangle and how a separator drag becomes a
// split size, how a tab bar shares its width, which drop zone the pointer is in, how floating
// rectangles stay on screen. Points are 32-bit floats with y growing downwards. Nothing here
// fails: an input that is not acceptable gives nothing, or the input back.
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "dock/dock_state.h"
#include "input/screen_point.h"

namespace velk {

// A rectangle by its corners: (x0, y0) the top left, (x1, y1) the bottom right.
struct ScreenRect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool operator==(const ScreenRect&) const = default;
};

ScreenRect screen_rect_of(const DockRect& rect);
DockRect dock_rect_of(const ScreenRect& rect);

// Finite corners, width and height above 0 and at most 1,000,000.
bool rect_acceptable(const ScreenRect& rect);

// How small and how large a node or a tab may be.
struct SizeLimits {
  float min_width = 0;
  float min_height = 0;
  float max_width = dock_max_length;
  float max_height = dock_max_length;
  bool operator==(const SizeLimits&) const = default;
};

struct SplitLayout {
  ScreenRect first;
  ScreenRect separator;
  ScreenRect second;
  float first_length = 0;  // along the split
  float available = 0;     // the length both children share
};

// Lays out a split: the first child's length from the kind and size, kept at least
// min(minimum, available / 2) from either end. None for a rectangle with non-finite or inverted
// corners, a negative or non-finite gap or minimum, a non-finite size or an unknown kind.
std::optional<SplitLayout> split_layout(const ScreenRect& rect, bool vertical, SplitSizeKind kind, float size,
                                        float gap, float minimum);

struct SplitSize {
  SplitSizeKind kind = SplitSizeKind::Fraction;
  float size = 0;
  bool operator==(const SplitSize&) const = default;
};

// The split's size in its own kind after its first child's length grew by `delta` (clamped to
// keep min(minimum, available / 2) at either end). None for non-finite inputs or nothing
// available.
std::optional<SplitSize> split_size_from_drag(const SplitLayout& layout, SplitSizeKind kind, float size, float delta,
                                              float minimum);

// The range [lo, hi] the first length may take between two children with these limits: both
// minimums shrink in proportion when they do not fit, and the maximums give way when they
// conflict with the minimums.
struct LengthRange {
  float lo = 0;
  float hi = 0;
};
LengthRange first_length_range(float available, float first_min, float first_max, float second_min, float second_max);

// A split as the dock shows it: its own size, kept within what the children's limits allow
// (without changing the stored size), with the separator's range for dragging.
struct SplitSizing {
  SplitLayout layout;
  LengthRange range;
};
std::optional<SplitSizing> size_split(const ScreenRect& rect, bool vertical, SplitSizeKind kind, float size,
                                      float gap, const SizeLimits& first, const SizeLimits& second);

// The new size of a split whose separator is dragged by `drag` points.
std::optional<SplitSize> drag_split_separator(const SplitSizing& sizing, SplitSizeKind kind, float size, float drag);

// How a tab bar's width is shared: the shown headers as (index, width) in index order, the
// hidden ones, and the width kept for the overflow button (0 when nothing is hidden).
struct HeaderShares {
  std::vector<std::pair<std::size_t, float>> shown;
  std::vector<std::size_t> hidden;
  float overflow_width = 0;
};
HeaderShares share_lengths(std::span<const float> desired, std::size_t active, float available, float minimum,
                           float overflow_width);

// The drop zone of a group's rectangle the pointer is in: the header strip and the middle are
// Center, within a quarter of an edge that side. None outside the rectangle or for bad input.
std::optional<DockSide> hit_drop_zone(const ScreenRect& rect, float header_height, ScreenPoint pointer);

// The part of the rectangle that a drop in that zone would fill.
std::optional<ScreenRect> drop_preview_rect(const ScreenRect& rect, DockSide side);

// The rectangle moved and shrunk (to at least 1 point) to lie in the area; unchanged when the
// area is not acceptable.
ScreenRect clamp_rect_into(const ScreenRect& rect, const ScreenRect& area);

}  // namespace velk
