#pragma once
// Plain polygons of contour points: the last point joins the first.
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/basic.h"

namespace velk {

// Half the absolute shoelace sum.
double polygon_area(std::span<const Pair> points);

// Even-odd rule with a ray towards +x: an edge P-Q counts when (P.y > y) differs from (Q.y > y)
// and it meets the ray's line right of the point.
bool point_in_polygon(const Pair& p, std::span<const Pair> polygon);

// The same test for many points against one large polygon: the edges are filed by the band of
// heights they span, so a point looks only at the edges of its own band.
class PolygonInsideTest {
 public:
  explicit PolygonInsideTest(std::span<const Pair> polygon);
  bool contains(const Pair& p) const;

 private:
  std::size_t band_of(double y) const;

  std::span<const Pair> polygon_;
  double low_ = 0, high_ = 0, band_height_ = 0;
  bool banded_ = false;                           // false when the heights are not finite
  std::vector<std::vector<std::size_t>> bands_;   // edge numbers (edge i runs from point i)
};

}  // namespace velk
