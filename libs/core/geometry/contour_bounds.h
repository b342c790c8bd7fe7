#pragma once
// The bounding rectangle of a contour in its own plane.
#include <optional>
#include <span>

#include "core/model/panel_geometry.h"

namespace velk {

struct Bounds {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool operator==(const Bounds&) const = default;
};

// Lines by their ends, circles by centre +/- radius, arcs by their ends and the quadrant points
// of their circle that lie within their sweep. None for an empty contour (or one whose least x
// is not finite); NaN coordinates are passed over.
std::optional<Bounds> contour_bounds(std::span<const Seg> segs);

}  // namespace velk
