/*
 * Copies the four limits from contour_bounds into a ContourExtent, and hands on an empty result as
 * nullopt.
 */
#include "core/geometry/contour_extent.h"

#include "core/geometry/contour_bounds.h"

namespace velk {

std::optional<ContourExtent> contour_extent(std::span<const Seg> segs) {
  const std::optional<Bounds> b = contour_bounds(segs);
  if (!b) return std::nullopt;
  return ContourExtent{b->min_x, b->min_y, b->max_x, b->max_y};
}

}  // namespace velk
