/*
 * Runs contour_bounds over a table of small contours, from none at all to arcs read in both
 * directions, and compares each answer with hand-worked limits.
 */
#include "core/geometry/contour_bounds.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velk {
namespace {

TEST(ContourBounds, CountsArcQuadrantPointsWithinTheSweep) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { const char* what; std::vector<Seg> segs; std::optional<Bounds> want; };
  // The clockwise arc from (100, 0) to (0, 100) is read counter-clockwise from 90 degrees over a
  // sweep of 270, so it takes in 180 and 270 as well as its ends. The arc from 45 to 135 degrees
  // has radius hypot(10, 10), about 14.142, which becomes max_y at 90.
  const Case cases[] = {
      {"empty", {}, std::nullopt},
      {"circle", {SegCircle{{10, 20}, 5}}, Bounds{5, 15, 15, 25}},
      {"lines", {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}}, Bounds{0, 0, 600, 400}},
      {"quarter ccw passes no axis point inside", {SegArc{{100, 0}, {0, 100}, {0, 0}, true}}, Bounds{0, 0, 100, 100}},
      {"same ends clockwise reaches 180 and 270", {SegArc{{100, 0}, {0, 100}, {0, 0}, false}}, Bounds{-100, -100, 100, 100}},
      {"half circle over the top", {SegArc{{50, 0}, {-50, 0}, {0, 0}, true}}, Bounds{-50, 0, 50, 50}},
      {"half circle over the top, clockwise from the left", {SegArc{{-50, 0}, {50, 0}, {0, 0}, false}}, Bounds{-50, 0, 50, 50}},
      {"arc from 45 to 135 takes 90 only", {SegArc{{10, 10}, {-10, 10}, {0, 0}, true}},
       Bounds{-10, 10, 10, 14.142135623730951}},
      {"arc ending at its start counts its ends only", {SegArc{{0, 50}, {0, 50}, {0, 0}, true}}, Bounds{0, 50, 0, 50}},
      {"axis point is exact, no residue", {SegArc{{0, 100}, {-100, 0}, {0, 0}, true}}, Bounds{-100, 0, 0, 100}},
      {"NaN is passed over", {SegLine{{nan, 0}, {5, nan}}, SegLine{{1, 2}, {3, 4}}}, Bounds{1, 0, 5, 4}},
      {"only NaN x gives none", {SegLine{{nan, 0}, {nan, 1}}}, std::nullopt},
  };
  // Bounds compares its doubles with no tolerance, so the expected values must be exact.
  for (const Case& c : cases) EXPECT_EQ(contour_bounds(c.segs), c.want) << c.what;
}

}  // namespace
}  // namespace velk
