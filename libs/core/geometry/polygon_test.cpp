/*
 * Checks the area and the inside test on a square with known answers, then uses the plain inside
 * test as the reference for the banded one. The second part feeds both the same generated polygons
 * and points and requires equal answers, borders included.
 */
#include "core/geometry/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace velk {
namespace {

TEST(Polygon, AreaAndEvenOddInside) {
  std::vector<Pair> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_EQ(polygon_area(square), 10000);
  EXPECT_EQ(polygon_area(std::vector<Pair>{{0, 0}, {100, 0}, {200, 0}}), 0);
  std::vector<Pair> clockwise(square.rbegin(), square.rend());
  EXPECT_EQ(polygon_area(clockwise), 10000);

  struct Case { Pair p; bool inside; };
  // Points on the border follow the strict comparisons: from (0, 50) only the right edge at x =
  // 100 lies beyond the point, so it is inside, while from (100, 50) none does. The NaN compares
  // false with each crossing.
  for (const Case& c : {Case{{50, 50}, true}, Case{{150, 50}, false}, Case{{50, -1}, false}, Case{{0, 50}, true},
                        Case{{100, 50}, false}, Case{{50, 0}, true}, Case{{50, 100}, false},
                        Case{{std::numeric_limits<double>::quiet_NaN(), 50}, false}}) {
    EXPECT_EQ(point_in_polygon(c.p, square), c.inside) << c.p[0] << ", " << c.p[1];
    EXPECT_EQ(PolygonInsideTest(square).contains(c.p), c.inside) << c.p[0] << ", " << c.p[1];
  }
}

TEST(Polygon, BandedTestAgreesWithThePlainOne) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> coord(-50, 150);
  for (int round = 0; round < 50; ++round) {
    // A star-like polygon with many points, some heights repeated so that level edges occur.
    std::vector<Pair> polygon;
    int n = 20 + round * 40;
    for (int i = 0; i < n; ++i) {
      double angle = 6.283185307179586 * i / n;
      double r = 20 + std::abs(coord(gen)) / 2;
      Pair p{50 + r * std::cos(angle), 50 + r * std::sin(angle)};
      // The first i to get here is 3, so the polygon already has a last point to copy from.
      if (i % 7 == 3) p[1] = polygon.back()[1];
      if (round % 2) p = {std::round(p[0]), std::round(p[1])};
      polygon.push_back(p);
    }
    PolygonInsideTest banded(polygon);
    for (int k = 0; k < 200; ++k) {
      Pair p{coord(gen), coord(gen)};
      if (k % 3 == 0) p = polygon[k % polygon.size()];  // vertices lie on band borders
      if (k % 5 == 0) p[1] = std::round(p[1]);
      ASSERT_EQ(banded.contains(p), point_in_polygon(p, polygon)) << "round " << round << " at " << p[0] << ", " << p[1];
    }
  }
}

}  // namespace
}  // namespace velk
