#include "view/drawn_area.h"

#include <gtest/gtest.h>

#include "view/hole_shape.h"

namespace velk {
namespace {

// Model x and y millimetres to a 128 × 128 frame: a pixel every 8 mm from the origin.
SceneUniforms ten_mm_pixels() {
  SceneUniforms u;
  u.view_proj[0] = 1 / 512.0f;
  u.view_proj[5] = 1 / 512.0f;
  u.view_proj[10] = 1 / 2000.0f;
  u.view_proj[12] = -1;
  u.view_proj[13] = -1;
  u.view_proj[14] = 0.5f;
  u.view_proj[15] = 1;
  return u;
}

bool inside(const PixelRect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }
bool inside_any(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects)
    if (inside(r, x, y)) return true;
  return false;
}

TEST(DrawnArea, TheFrameIsCutIntoReachedAndOtherRectanglesCoveringEachPixelOnce) {
  const PixelSize size{40, 30};
  const std::vector<std::vector<PixelRect>> cases = {
      {},
      {{0, 0, 40, 30}},
      {{5, 5, 15, 12}},
      {{5, 5, 15, 12}, {10, 8, 30, 20}},        // overlapping
      {{0, 0, 10, 30}, {10, 0, 20, 10}},        // touching, at the frame's edges
      {{-5, -5, 8, 50}, {35, 25, 90, 90}},      // reaching out of the frame
      {{2, 2, 6, 6}, {20, 2, 24, 6}, {2, 20, 6, 24}, {12, 12, 13, 13}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const PictureSplit split = split_picture(cases[c], size);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        int reached = 0, rest = 0;
        for (const PixelRect& r : split.reached) reached += inside(r, x, y);
        for (const PixelRect& r : split.rest) rest += inside(r, x, y);
        ASSERT_EQ(reached + rest, 1) << "case " << c << " at " << x << ", " << y;
        ASSERT_EQ(reached == 1, inside_any(cases[c], x, y)) << "case " << c << " at " << x << ", " << y;
      }
  }
  // Bands alike are one rectangle: a lone covered rectangle leaves four round it.
  const PictureSplit one = split_picture(std::vector<PixelRect>{{5, 5, 15, 12}}, size);
  EXPECT_EQ(one.reached.size(), 1u);
  EXPECT_EQ(one.rest.size(), 4u);
}

TEST(DrawnArea, CoveredPixelsHoldTheBoxAndTheAxesPieceByPieceWithAMargin) {
  const SceneUniforms u = ten_mm_pixels();
  const PixelSize size{128, 128};
  DrawnArea area;
  area.box.add(Float3{96, 320, 0});
  area.box.add(Float3{192, 400, 50});
  EXPECT_EQ(covered_pixels(area, u, size), (std::vector<PixelRect>{{10, 38, 26, 52}}));

  // A slanting axis from the origin: every pixel it passes is covered, its rectangle's far corners not.
  area.axes.push_back({Float3{0, 0, 0}, Float3{1024, 1024, 0}});
  const std::vector<PixelRect> covered = covered_pixels(area, u, size);
  for (int k = 0; k < 128; ++k) EXPECT_TRUE(inside_any(covered, k, k)) << k;
  EXPECT_FALSE(inside_any(covered, 115, 13));
  EXPECT_FALSE(inside_any(covered, 13, 115));

  EXPECT_TRUE(covered_pixels(DrawnArea{}, u, size).empty());
  DrawnArea far;
  far.box.add(Float3{-9000, -9000, 0});
  far.box.add(Float3{-8000, -8000, 0});
  EXPECT_TRUE(covered_pixels(far, u, size).empty());
  // A box of any size never reaches past the frame.
  DrawnArea huge;
  huge.box.add(Float3{-3e38f, -3e38f, 0});
  huge.box.add(Float3{3e38f, 3e38f, 0});
  for (const PixelRect& r : covered_pixels(huge, u, size)) EXPECT_EQ(r, (PixelRect{0, 0, 128, 128}));
  // A projection with a perspective reads the whole frame.
  SceneUniforms perspective = u;
  perspective.view_proj[11] = -1;
  EXPECT_EQ(covered_pixels(area, perspective, size), (std::vector<PixelRect>{{0, 0, 128, 128}}));
}

TEST(DrawnArea, TheBoxHoldsEveryHoleCornerAndKeepsTheWorldAxesApart) {
  SceneMesh scene;
  scene.holes.push_back({{100, 100, 16}, {100, 100, 4}, {4, 0, 0}, {0, 4, 0}});
  scene.edge_vertices = 2;
  scene.axis_vertices = 2;
  scene.lines = {{.pos = {0, 0, 0}}, {.pos = {10, 0, 0}}, {.pos = {-500, 0, 0}}, {.pos = {0, 900, 0}}};
  DrawnArea area = drawn_area(scene);
  for (const HoleCorner& k : hole_corners()) {
    const Float3 p = hole_corner_vertex(scene.holes[0], k).pos;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(p[i], area.box.lo[i]);
      EXPECT_LE(p[i], area.box.hi[i]);
    }
  }
  EXPECT_EQ(area.box.lo[0], 0);
  EXPECT_LT(area.box.hi[1], 900);
  ASSERT_EQ(area.axes.size(), 1u);
  EXPECT_EQ(area.axes[0][0], (Float3{-500, 0, 0}));
  EXPECT_EQ(area.axes[0][1], (Float3{0, 900, 0}));

  // A patch writing the axes again replaces them; one moving a part's edge grows the box.
  add_drawn_stretch(scene, {.list = SceneList::Lines, .first = 2, .vertices = {{.pos = {0, 0, 0}}, {.pos = {0, 0, 70}}}}, area);
  add_drawn_stretch(scene, {.list = SceneList::Lines, .first = 0, .vertices = {{.pos = {300, 0, 0}}}}, area);
  EXPECT_EQ(area.axes[0][1], (Float3{0, 0, 70}));
  EXPECT_EQ(area.box.hi[0], 300);
}

}  // namespace
}  // namespace velk
