#pragma once
// Choosing the frame that lays a flat part into an axis-aligned box.
#include "core/parts/built_part.h"
#include "core/util/result.h"

namespace velk {

// The frame that puts the part's lowest corner at `origin` so that its length, width and
// thickness fill a box of the given extents: upright facing the front, flat, or on edge along
// the depth, whichever matches first.
Result<Frame> orient_part_in_box(const PartBody& part, const Point& origin, const Point& extents);

}  // namespace velk
