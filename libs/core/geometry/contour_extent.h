#pragma once
// A contour's bounding rectangle as a plain record, for code that also sees the views' own
// `Bounds` and so cannot include contour_bounds.h.
#include <optional>
#include <span>

#include "core/model/panel_geometry.h"

namespace velk {

struct ContourExtent {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool operator==(const ContourExtent&) const = default;
};

// The rectangle of `contour_bounds`; none for an empty contour.
std::optional<ContourExtent> contour_extent(std::span<const Seg> segs);

}  // namespace velk
