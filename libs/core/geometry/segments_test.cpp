/*
 * Checks tessellation, length and the inside test on segments whose results can be worked out by
 * hand. The chord counts pin down both the tolerance formula and its limits, while the point
 * checks cover the exact start, the direction of turn and the missing end. The contour cases
 * combine lines, arcs and circles, including two loops in one list.
 */
#include "core/geometry/segments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velk {
namespace {

TEST(TessellateSegment, ChordCountsFollowTheTolerance) {
  struct Case { const char* what; Seg seg; double tolerance; std::size_t points; };
  // The counts are rounded up from a full turn divided by the chord angle: 99.3 gives 100 at 0.05,
  // and 70.2 gives 71 at 0.1. A quarter of 99.3 is 24.8, hence 25. Radius 2640 needs 510.4 chords
  // and stays below the cap, while 3000 would need about 544.
  const Case cases[] = {
      {"line", SegLine{{0, 0}, {100, 0}}, 0.05, 1},
      {"circle r100 at 0.05", SegCircle{{10, 20}, 100}, 0.05, 100},
      {"circle r100 at 0.1", SegCircle{{10, 20}, 100}, 0.1, 71},
      {"circle capped at 512", SegCircle{{0, 0}, 3000}, 0.05, 512},
      {"circle just below the cap", SegCircle{{0, 0}, 2640}, 0.05, 511},
      {"tolerance at the radius", SegCircle{{0, 0}, 0.05}, 0.05, 1},
      {"arc within the tolerance gives only a", SegArc{{0.04, 0}, {-0.04, 0}, {0, 0}, true}, 0.05, 1},
      {"quarter arc", SegArc{{100, 0}, {0, 100}, {0, 0}, true}, 0.05, 25},
      {"arc ending at its start is whole", SegArc{{100, 0}, {100, 0}, {0, 0}, true}, 0.05, 100},
      {"zero radius circle", SegCircle{{0, 0}, 0}, 0.05, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(tessellate_segment(c.seg, c.tolerance).size(), c.points) << c.what;
}

TEST(TessellateSegment, PointsStartExactlyAndTurnTheRightWay) {
  auto circle = tessellate_segment(SegCircle{{10, 20}, 100}, 0.05);
  EXPECT_EQ(circle.front(), (Pair{110, 20}));
  EXPECT_GT(circle[1][1], 20);  // counter-clockwise

  // Clockwise from (0, 100) to (100, 0) about the origin: through the first quadrant, b left out.
  auto cw = tessellate_segment(SegArc{{0, 100}, {100, 0}, {0, 0}, false}, 0.05);
  EXPECT_EQ(cw.front(), (Pair{0, 100}));
  for (const Pair& p : cw) {
    EXPECT_NEAR(std::hypot(p[0], p[1]), 100, 1e-9);
    EXPECT_GE(p[0], 0);
    // Strictly above zero, because the end (100, 0) must not be among the points.
    EXPECT_GT(p[1], 0);
  }
  EXPECT_LT(cw[1][1], 100);
  EXPECT_GT(cw[1][0], 0);
}

TEST(SegmentLength, LinesArcsAndCircles) {
  const double pi = 3.141592653589793;
  struct Case { const char* what; Seg seg; double want; };
  const Case cases[] = {
      {"line", SegLine{{0, 0}, {30, 40}}, 50},
      {"circle", SegCircle{{5, 5}, 10}, 2 * pi * 10},
      {"quarter arc ccw", SegArc{{100, 0}, {0, 100}, {0, 0}, true}, pi / 2 * 100},
      {"same ends clockwise: three quarters", SegArc{{100, 0}, {0, 100}, {0, 0}, false}, 1.5 * pi * 100},
      {"arc ending at its start", SegArc{{0, 50}, {0, 50}, {0, 0}, false}, 2 * pi * 50},
  };
  for (const Case& c : cases) EXPECT_NEAR(segment_length(c.seg), c.want, 1e-9) << c.what;
}

std::vector<Seg> square(double lo, double hi) {
  return {SegLine{{lo, lo}, {hi, lo}}, SegLine{{hi, lo}, {hi, hi}}, SegLine{{hi, hi}, {lo, hi}}, SegLine{{lo, hi}, {lo, lo}}};
}

TEST(PointInContour, SquaresCirclesAndRings) {
  struct Case {
    std::vector<Seg> segs;
    Pair p;
    bool inside;
  };
  // Both squares go into one list, and the even-odd count makes the inner one a hole. From (20,
  // 50) the ray crosses x = 40, 60 and 100, three times, so the point is inside; from (50, 50) it
  // crosses only 60 and 100.
  std::vector<Seg> ring = square(0, 100);
  for (const Seg& s : square(40, 60)) ring.push_back(s);
  const std::vector<Seg> circle{SegCircle{{0, 0}, 50}};
  const std::vector<Seg> half_disc{SegLine{{-50, 0}, {50, 0}}, SegArc{{50, 0}, {-50, 0}, {0, 0}, true}};
  // The rays from (0, 0) and (49, 0) pass exactly through the circle's start vertex (50, 0), which
  // has to count once and not twice.
  const Case cases[] = {
      {square(0, 100), {50, 50}, true},  {square(0, 100), {150, 50}, false}, {square(0, 100), {50, -1}, false},
      {circle, {0, 0}, true},            {circle, {49, 0}, true},            {circle, {60, 0}, false},
      {ring, {20, 50}, true},            {ring, {50, 50}, false},            {half_disc, {0, 40}, true},
      {half_disc, {0, -10}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(point_in_contour(c.segs, c.p[0], c.p[1]), c.inside) << c.p[0] << ", " << c.p[1];
}

}  // namespace
}  // namespace velk
