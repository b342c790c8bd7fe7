/*
 * Builds contours from squares, circles and a single line and takes them through the three steps
 * in the order a face needs: orient_loops, then bridge_holes on its loops, then
 * triangulate_polygon on the joined polygon. Areas are the main measure, since overlapping
 * triangles push the sum of face_area up and gaps pull it down. Cases about ear clipping alone
 * hand their polygon over directly.
 */
#include "core/geometry/triangulate.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

std::vector<Seg> square(double x, double y, double size, bool ccw = true) {
  std::vector<Pair> p{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  // Keeps the first corner and walks the other way. The list copies the four points before p is
  // overwritten, so p can stand on both sides.
  if (!ccw) p = {p[0], p[3], p[2], p[1]};
  std::vector<Seg> segs;
  // The modulo leads the last segment back to p[0]; without it the contour would be open and
  // orient_loops would refuse it.
  for (std::size_t i = 0; i < p.size(); ++i) segs.push_back(SegLine{p[i], p[(i + 1) % p.size()]});
  return segs;
}

std::vector<Seg> join(std::vector<Seg> a, const std::vector<Seg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

double triangle_area(const std::vector<Pair>& p, const Triangle& t) {
  // Half the cross product of the edges from a, positive for a counter-clockwise turn: {3, 0, 1}
  // of the 100 square gives (0 * -100 - -100 * 100) / 2 = 5000.
  const Pair &a = p[t[0]], &b = p[t[1]], &c = p[t[2]];
  return ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
}

// Every triangle turns counter-clockwise and the areas sum to the face's.
double face_area(const std::vector<Pair>& polygon, const std::vector<Triangle>& triangles) {
  double sum = 0;
  for (const Triangle& t : triangles) {
    // Strictly positive, so a flat triangle fails as well as a clockwise one.
    EXPECT_GT(triangle_area(polygon, t), 0);
    sum += triangle_area(polygon, t);
  }
  return sum;
}

TEST(Triangulate, SquareEitherWayRound) {
  for (bool ccw : {true, false}) {
    auto loops = orient_loops(square(0, 0, 100, ccw));
    ASSERT_TRUE(loops) << loops.error();
    ASSERT_EQ(loops->size(), 1u);
    EXPECT_GT(signed_area(loops->front().points), 0);
    const auto polygon = bridge_holes(*loops);
    const auto triangles = triangulate_polygon(polygon);
    if (ccw) {
      EXPECT_EQ(triangles, (std::vector<Triangle>{{3, 0, 1}, {3, 1, 2}}));
    }
    EXPECT_DOUBLE_EQ(face_area(polygon, triangles), 10000);
  }
}

TEST(Triangulate, SquareHoleBridgesToTheNearestOutlineVertex) {
  auto loops = orient_loops(join(square(0, 0, 100), square(40, 40, 20)));
  ASSERT_TRUE(loops) << loops.error();
  ASSERT_EQ(loops->size(), 2u);
  EXPECT_LT(signed_area((*loops)[1].points), 0);  // the hole runs clockwise
  const auto polygon = bridge_holes(*loops);
  // The hole is entered at (60, 40), which is 56.6 from (100, 0) and at least 72.1 from the other
  // corners. Both ends of the cut stand twice: 4 + 4 + 2 = 10 points, hence 8 triangles.
  EXPECT_EQ(polygon, (std::vector<Pair>{{0, 0}, {100, 0}, {60, 40}, {40, 40}, {40, 60}, {60, 60}, {60, 40},
                                        {100, 0}, {100, 100}, {0, 100}}));
  const auto triangles = triangulate_polygon(polygon);
  EXPECT_EQ(triangles.size(), 8u);
  EXPECT_DOUBLE_EQ(face_area(polygon, triangles), 9600);
}

TEST(Triangulate, HoleHiddenBehindAnotherBridgesToAVertexItSees) {
  // The right hole stands between the left hole and the outline's right corners.
  const auto contour = join(join(square(0, 0, 100), square(60, 10, 30)), square(20, 10, 20));
  auto loops = orient_loops(contour);
  ASSERT_TRUE(loops) << loops.error();
  const auto polygon = bridge_holes(*loops);
  // Each hole adds four corners and two repeats for its cut. The right hole joins first, so the
  // left one can reach its corners, which are nearer than the outline's.
  EXPECT_EQ(polygon.size(), 4u + 6 + 6);
  EXPECT_NEAR(face_area(polygon, triangulate_polygon(polygon)), 10000 - 900 - 400, 1e-6);
}

TEST(Triangulate, CircleCornersAndRefusals) {
  auto circle = orient_loops(std::vector<Seg>{SegCircle{{0, 0}, 100}});
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->front().points.size(), 71u);
  EXPECT_EQ(circle->front().corners, std::vector<std::size_t>{0});

  EXPECT_EQ(orient_loops(std::vector<Seg>{SegCircle{{0, 0}, 0.05}}).error(), "empty contour");
  auto tiny_beside = orient_loops(join(square(0, 0, 100), {SegCircle{{500, 0}, 0.05}}));
  ASSERT_TRUE(tiny_beside);
  EXPECT_EQ(tiny_beside->size(), 1u);
  EXPECT_FALSE(orient_loops(std::vector<Seg>{SegLine{{0, 0}, {1, 0}}}));
}

TEST(Triangulate, LaterOfTwoEqualLoopsIsTheOutline) {
  auto loops = orient_loops(join(square(0, 0, 10), square(100, 0, 10)));
  ASSERT_TRUE(loops);
  EXPECT_EQ(loops->front().points.front(), (Pair{100, 0}));
}

TEST(Triangulate, CollinearVertexIsNoEar) {
  // (50, 0) lies on the bottom edge; an ear cut there would have no area and fail in face_area.
  const std::vector<Pair> polygon{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}};
  const auto triangles = triangulate_polygon(polygon);
  EXPECT_DOUBLE_EQ(face_area(polygon, triangles), 10000);
}

TEST(Triangulate, SelfCrossingAndDegeneratePolygonsTerminate) {
  const double nan = std::nan("");
  const std::vector<std::vector<Pair>> polygons{
      {{0, 0}, {100, 100}, {100, 0}, {0, 100}},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {{0, 0}, {nan, 5}, {10, nan}, {10, 10}, {1e300, -1e300}},
  };
  // The bound is 2 triangles for the four-point polygon and 3 for the five-point ones.
  for (const auto& p : polygons) EXPECT_LE(triangulate_polygon(p).size(), p.size() - 2);
}

TEST(Triangulate, CombAgainstTheGrid) {
  // A comb of 40 teeth: many reflex vertices spread over many grid cells.
  std::vector<Pair> p{{0, 0}, {400, 0}};
  // Going from right to left keeps the polygon counter-clockwise. Teeth 5 wide and 90 high on a
  // strip 10 high give 40 * 450 + 4000 = 22000.
  for (int i = 39; i >= 0; --i) {
    p.push_back({i * 10.0 + 10, 100});
    p.push_back({i * 10.0 + 5, 100});
    p.push_back({i * 10.0 + 5, 10});
    p.push_back({i * 10.0, 10});
  }
  double want = 0;
  for (std::size_t i = 0; i < p.size(); ++i) want += p[i][0] * p[(i + 1) % p.size()][1] - p[i][1] * p[(i + 1) % p.size()][0];
  const auto triangles = triangulate_polygon(p);
  EXPECT_EQ(triangles.size(), p.size() - 2);
  EXPECT_NEAR(face_area(p, triangles), want / 2, 1e-6);
}

}  // namespace
}  // namespace velk
