#pragma once
// The free space about a point of the front view (world x to the right, world y up) bounded by
// built parts: the nearest board on each side and how deep the bounds reach. Only body and back
// parts bound an opening; doors and drawer parts never do.
#include <array>
#include <span>

#include "core/io/args.h"
#include "core/parts/built_part.h"
#include "core/util/result.h"

namespace velk {

// The rectangle a new panel should fill: size (a, b) and its lower, left, back corner.
struct Opening {
  Pair size{0, 0};
  Point position{0, 0, 0};
  bool operator==(const Opening&) const = default;
};

// The nearest bound before and after the point along axis 0 (x) or 1 (y), among the parts whose
// box spans the point along the other axis, ends included; null where there is none. Equal
// faces go to the later part before the point and to the earlier one after it.
struct AxisBounds {
  const BuiltPart* before = nullptr;
  const BuiltPart* after = nullptr;
};
AxisBounds bounds_along(std::span<const BuiltPart> parts, const Pair& point, int axis);

// The four parts that bound the opening holding the point: left, right, below, above.
struct OpeningBounds {
  const BuiltPart* left = nullptr;
  const BuiltPart* right = nullptr;
  const BuiltPart* below = nullptr;
  const BuiltPart* above = nullptr;
};
// "no opening bound {} of point {}" for the first side, in that order, that has no bound.
Result<OpeningBounds> opening_bounds(std::span<const BuiltPart> parts, const Pair& point);

// The opening of the plane about the point, less the gaps: (left, right, bottom, top) for front,
// (left, right, back, front) for horizontal, (back, front, bottom, top) for vertical. A front
// opening's back lies `inset` behind the nearer-back front of its two side bounds.
Result<Opening> find_opening(std::span<const BuiltPart> parts, Plane plane, const Pair& point, double inset,
                             const std::array<double, 4>& gaps);

}  // namespace velk
