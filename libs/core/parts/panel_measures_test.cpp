#include "core/parts/panel_measures.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velk {
namespace {

// A w × h rectangle drawn bottom, left, top, right.
PartBody rectangle(double w, double h, Texture texture = Texture::Default) {
  PartBody p;
  p.name = "Panel";
  p.segs = {SegLine{{w, 0}, {0, 0}}, SegLine{{0, 0}, {0, h}}, SegLine{{0, h}, {w, h}}, SegLine{{w, h}, {w, 0}}};
  p.size = {w, h};
  p.thickness = 16;
  p.texture = texture;
  return p;
}

Edge band(Count segment, double thickness = 0.4, double allowance = 0, bool clip = false) {
  Edge e;
  e.segment = segment;
  e.thickness = thickness;
  e.allowance = allowance;
  e.clip = clip;
  return e;
}

TEST(EdgeSide, MapsRectangleSidesByTheGrain) {
  struct Case {
    double w, h;
    Texture texture;
    Count segment;  // 0 bottom, 1 left, 2 top, 3 right
    int want;
  };
  const Case cases[] = {
      {600, 600, Texture::Default, 0, 0},  // a square runs its grain along x
      {600, 600, Texture::Default, 1, 2},
      {600, 600, Texture::Default, 2, 1},
      {600, 600, Texture::Default, 3, 3},
      {400, 800, Texture::Default, 1, 0},  // taller than wide: grain along y
      {400, 800, Texture::Default, 3, 1},
      {400, 800, Texture::Default, 0, 2},
      {400, 800, Texture::Default, 2, 3},
      {400, 800, Texture::Horizontal, 1, 2},
      {800, 400, Texture::Vertical, 0, 2},
      {600, 400, Texture::Default, 7, 4},  // no such segment
  };
  for (const Case& c : cases) {
    PartBody p = rectangle(c.w, c.h, c.texture);
    EXPECT_EQ(edge_side(p, band(c.segment)), c.want) << c.w << "x" << c.h << " segment " << c.segment;
  }
}

TEST(EdgeSide, CurvesAndInnerLinesLieOnNoSide) {
  PartBody p = rectangle(600, 400);
  p.segs[3] = SegArc{{600, 400}, {600, 0}, {600, 200}, false};
  p.segs.push_back(SegLine{{100, 100}, {200, 100}});  // horizontal, but not on the outline
  p.segs.push_back(SegCircle{{300, 200}, 50});
  for (Count s : {Count{3}, Count{4}, Count{5}}) EXPECT_EQ(edge_side(p, band(s)), 4) << s;
  // within 0.01 mm a line still lies on its side
  p.segs[0] = SegLine{{600, 0.009}, {0, 0.001}};
  EXPECT_EQ(edge_side(p, band(0)), 0);
  p.segs[0] = SegLine{{600, 0.011}, {0, 0.011}};
  EXPECT_EQ(edge_side(p, band(0)), 4);
}

TEST(SideBandTrim, TakesTheLargestContributionOnTheSide) {
  struct Case {
    std::vector<Edge> bands;
    double want_left;
  };
  const Case cases[] = {
      {{}, 0},
      {{band(1, 0.4, 0, true), band(1, 2, 0.2, true)}, 1.8},  // 0.4 and 1.8
      {{band(1, 2, 2, true)}, 0},                            // the blank equals the finished size
      {{band(1, 2, 1, true)}, 1},
      {{band(1, 2, 1, false)}, -1},  // a non-clipping band with an allowance lengthens the blank
      {{band(7, 2, 0, true)}, 0},    // a band on no side is skipped
      {{band(3, 2, 0, true)}, 0},    // the right side is not the left
      {{band(1, std::nan(""), 0, true), band(1, 1, 0, true)}, 1},
  };
  for (const Case& c : cases) {
    PartBody p = rectangle(600, 400);
    p.edges = c.bands;
    EXPECT_DOUBLE_EQ(side_band_trim(p, SideLeft), c.want_left) << c.bands.size();
  }
}

TEST(CutSize, GivesLengthAlongTheGrainWithTrimsOff) {
  PartBody tall = rectangle(400, 800);
  tall.edges = {band(0, 2, 0, true), band(2, 1, 1, false), band(1, 1, 0, true)};
  // along y: 800 - 2 (bottom) + 1 (top); along x: 400 - 1 (left)
  EXPECT_EQ(cut_size(tall), (Pair{799, 399}));

  // The free grain follows the raw sizes even when the trims turn them round.
  PartBody wide = rectangle(600, 598);
  wide.edges = {band(1, 2, 0, true), band(3, 2, 0, true)};
  EXPECT_EQ(cut_size(wide), (Pair{596, 598}));

  wide.texture = Texture::Vertical;
  EXPECT_EQ(cut_size(wide), (Pair{598, 596}));
}

TEST(IsRectangular, OnlyFourLinesOnTheSizeRectangle) {
  EXPECT_TRUE(is_rectangular(rectangle(600, 400)));

  PartBody arc = rectangle(600, 400);
  arc.segs[3] = SegArc{{600, 400}, {600, 0}, {600, 200}, false};
  EXPECT_FALSE(is_rectangular(arc));

  PartBody diamond = rectangle(100, 100);
  diamond.segs = {SegLine{{50, 0}, {100, 50}}, SegLine{{100, 50}, {50, 100}}, SegLine{{50, 100}, {0, 50}},
                  SegLine{{0, 50}, {50, 0}}};
  EXPECT_FALSE(is_rectangular(diamond));

  PartBody l_shape = rectangle(600, 400);
  l_shape.segs = {SegLine{{600, 0}, {0, 0}},     SegLine{{0, 0}, {0, 400}},     SegLine{{0, 400}, {300, 400}},
                  SegLine{{300, 400}, {300, 200}}, SegLine{{300, 200}, {600, 200}}, SegLine{{600, 200}, {600, 0}}};
  EXPECT_FALSE(is_rectangular(l_shape));
}

TEST(ThicknessSpan, AddsFacingsOnTheirFaces) {
  PartBody p = rectangle(600, 400);
  EXPECT_EQ(thickness_span(p), (Pair{0, 16}));
  p.facings = {{"Veneer", 1, Face::Back}, {"Veneer", 0.8, Face::Front}, {"Film", 0.5, Face::Back}};
  EXPECT_EQ(thickness_span(p), (Pair{-1.5, 16.8}));
}

TEST(PartWorldBox, CarriesTheFacedBoxThroughTheFrame) {
  PartBody p = rectangle(600, 400);
  EXPECT_FALSE(part_world_box(p));

  p.facings = {{"Veneer", 1, Face::Back}, {"Veneer", 0.8, Face::Front}};
  p.frame = Frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto box = part_world_box(p);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lo, (Point{0, 0, -1}));
  EXPECT_EQ(box->hi, (Point{600, 400, 16.8}));

  // lying flat, thickness down from y = 16
  p.frame = Frame{{0, 16, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  box = part_world_box(p);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->lo[1], -0.8, 1e-12);
  EXPECT_NEAR(box->hi[1], 17, 1e-12);
  EXPECT_EQ(box->hi[2], 400);
}

TEST(FrontOfPartsInRect, TakesTheFrontmostBackPanelOverlappingTheRect) {
  auto part = [](Kind kind, Point origin, Point size) {
    BuiltPart p;
    p.kind = kind;
    p.box_origin = origin;
    p.box_size = size;
    return p;
  };
  const std::array<double, 4> rect{100, 500, 100, 700};  // x min, x max, y min, y max
  const BuiltPart back_in = part(Kind::Back, {0, 0, 0}, {600, 800, 4});
  const BuiltPart back_touching = part(Kind::Back, {500, 0, 0}, {100, 800, 50});  // starts at x max
  const BuiltPart shelf = part(Kind::Body, {0, 0, 0}, {600, 800, 500});
  const BuiltPart nan_back = part(Kind::Back, {0, 0, std::nan("")}, {600, 800, 4});

  EXPECT_EQ(front_of_parts_in_rect({}, 16, rect), 16);
  EXPECT_EQ(front_of_parts_in_rect(std::vector{back_touching, shelf}, 16, rect), 16);
  EXPECT_EQ(front_of_parts_in_rect(std::vector{back_in, back_touching, shelf, nan_back}, 0, rect), 4);
  EXPECT_EQ(front_of_parts_in_rect(std::vector{back_in}, 10, rect), 10);
}

TEST(HasSeparatingAxis, AllowsHalfAMillimetreOfOverlap) {
  const OrientedBox box{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 50, 50, 50};
  const std::vector<Point> axes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  struct Case {
    Point d;
    bool want;
  };
  const Case cases[] = {
      {{100.3, 0, 0}, true},         // a 0.3 gap
      {{99.6, 0, 0}, true},          // a 0.4 overlap still counts as apart
      {{99.4, 99.4, 99.4}, false},   // 0.6 along every axis
      {{0, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(has_separating_axis(axes, c.d, box, box), c.want) << c.d[0];

  // Degenerate axes are skipped; a long axis counts as its direction.
  EXPECT_FALSE(has_separating_axis(std::vector<Point>{{0, 0, 0}}, {500, 0, 0}, box, box));
  EXPECT_TRUE(has_separating_axis(std::vector<Point>{{0, 0, 0}, {10, 0, 0}}, {500, 0, 0}, box, box));

  // A box turned 45° about z reaches 50·√2 along x.
  const double s = std::sqrt(0.5);
  const OrientedBox turned{{0, 0, 0}, {s, s, 0}, {-s, s, 0}, {0, 0, 1}, 50, 50, 50};
  EXPECT_FALSE(has_separating_axis(axes, {120, 0, 0}, box, turned));
  EXPECT_TRUE(has_separating_axis(axes, {121.5, 0, 0}, box, turned));
}

}  // namespace
}  // namespace velk
