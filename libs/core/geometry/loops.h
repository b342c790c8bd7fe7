#pragma once
// Chaining contour segments into closed loops, and a loop's polygon.
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/panel_geometry.h"
#include "core/util/result.h"

namespace velk {

// One segment of a loop: its index in the contour and whether the loop runs it from b to a.
struct LoopEntry {
  std::size_t index = 0;
  bool reversed = false;
  bool operator==(const LoopEntry&) const = default;
};
using Loop = std::vector<LoopEntry>;

// Segment ends join when they lie within this distance in x and in y.
inline constexpr double join_tolerance = 0.001;

// The segment as a loop walks it: a reversed line or arc swaps a and b (an arc also turns the
// other way); a circle is the same either way.
Seg oriented_segment(const Seg& s, bool reversed);

// Chains the segments into closed loops, in the order they are found: each loop starts at the
// first untaken segment and is continued by the first untaken segment, in list order, whose
// start (or, taken reversed, whose end) meets the open end.
Result<std::vector<Loop>> build_loops(std::span<const Seg> segs);

// The loop's polygon: each oriented segment's points in loop order; the last point joins the
// first. Entries that name no segment of the list are passed over.
std::vector<Pair> loop_points(std::span<const Seg> segs, const Loop& loop, double tolerance);

}  // namespace velk
