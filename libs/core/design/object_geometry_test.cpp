/*
 * Checks snapping, mirroring and the frame lookup on small hand-made objects. A 600 × 400 panel
 * with one hole and one groove is the common subject: it is mirrored alone, twice in the same
 * plane, and as the child of a block, and the results are compared with exact values. The last
 * tests cover the refusals and show that object_frame reaches nested objects.
 */
#include "core/design/object_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/geometry/frames.h"

namespace velk {
namespace {

// A 600 × 400 panel with a hole and a groove, at x 100.
FreePanel dressed_panel() {
  FreePanel p = test::sample_panel(1);
  p.frame.origin = {100, 0, 0};
  p.holes = {Hole{.pos = {32, 50, 0}, .dir = {1, 0, 0}, .diameter = 5, .depth = 10}};
  p.grooves = {Groove{.name = "Groove", .path = {Pair{0, 20}, Pair{600, 20}}, .across = {2, 6}, .z = {0, 8}}};
  return p;
}

TEST(SnapWhole, OnlyWithinATolerance) {
  EXPECT_EQ(snap_whole(99.9999999999), 100);
  // The nearest whole number is about half a unit away, so the value comes back as it was;
  // 0.999999998 is 2e-9 short of 1 and stays too.
  EXPECT_EQ(snap_whole(-2.5000000000001), -2.5000000000001);
  EXPECT_EQ(snap_whole(0.999999998), 0.999999998);
  EXPECT_EQ(add_snapped({99.9999999999, 1, -3}, {1e-10, 0.5, 0}), (Point{100, 1.5, -3}));
}

TEST(MirrorObject, APanelKeepsItsWorldPlaceWithARightHandedFrame) {
  Object o{dressed_panel()};
  ASSERT_TRUE(mirror_object(o, 0, 0));
  const FreePanel& p = std::get<FreePanel>(o.v);
  EXPECT_EQ(p.frame, (Frame{{-700, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  // Negating a 0 component gives -0 and snapping keeps its sign; the comparison above still holds
  // because -0 equals 0.
  EXPECT_TRUE(std::signbit(p.frame.y[0]) && std::signbit(p.frame.z[0]));
  EXPECT_TRUE(check_frame(p.frame));
  const Box world = transform_box(p.frame, {0, 0, 0}, {600, 400, 16});
  EXPECT_EQ(world.lo[0], -700);
  EXPECT_EQ(world.hi[0], -100);
  // Segment 0 ran (0, 0) → (600, 0); mirrored it runs (600, 0) → (0, 0), still numbered 0.
  EXPECT_EQ(p.segs[0], (Seg{SegLine{{600, 0}, {0, 0}}}));
  // 600 - 32 = 568.
  EXPECT_EQ(p.holes[0].pos, (Point{568, 50, 0}));
  EXPECT_EQ(p.holes[0].dir, (Point{-1, 0, 0}));
  // The ends are mirrored and swapped, so a groove over the full width maps onto itself.
  EXPECT_EQ(p.grooves[0].path, (std::array<Pair, 2>{Pair{0, 20}, Pair{600, 20}}));
  EXPECT_EQ(p.grooves[0].across, (Pair{2, 6}));
}

TEST(MirrorObject, TwiceInThePlaneGivesThePanelBack) {
  for (int axis : {0, 1, 2}) {
    FreePanel source = dressed_panel();
    source.frame = Frame{{10, 20, 30}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
    // Half the width mirrors to 300…600, so this groove does change and the second pass has to
    // bring it back.
    source.grooves[0].path = {Pair{0, 20}, Pair{300, 20}};
    Object o{source};
    ASSERT_TRUE(mirror_object(o, axis, 250));
    EXPECT_NE(std::get<FreePanel>(o.v), source) << axis;
    ASSERT_TRUE(mirror_object(o, axis, 250));
    EXPECT_EQ(std::get<FreePanel>(o.v), source) << axis;
  }
}

TEST(MirrorContour, ArcsTurnTheOtherWayAndCirclesKeepTheirRadius) {
  const std::vector<Seg> segs = {SegArc{{0, 0}, {100, 0}, {50, 0}, true}, SegCircle{{30, 40}, 10}};
  // With m 100 the arc's centre maps onto itself, while the circle's 30 becomes 70.
  EXPECT_EQ(mirror_contour(segs, 100),
            (std::vector<Seg>{SegArc{{100, 0}, {0, 0}, {50, 0}, false}, SegCircle{{70, 40}, 10}}));
}

TEST(MirrorObject, ABlockHandsItsFrameToItsChildren) {
  const Frame moved{{0, 0, 500}};
  Block block{.id = 1, .frame = moved, .children = {Object{dressed_panel()}}};
  Object o{block};
  ASSERT_TRUE(mirror_object(o, 0, 0));
  const Block& b = std::get<Block>(o.v);
  EXPECT_EQ(b.frame, Frame{});
  Object alone{dressed_panel()};
  // The child's 100 in x joined with the block's 500 in z.
  std::get<FreePanel>(alone.v).frame.origin = {100, 0, 500};
  ASSERT_TRUE(mirror_object(alone, 0, 0));
  EXPECT_EQ(b.children[0], alone);
}

TEST(MirrorObject, RefusesHardwareAndEmptyContours) {
  // The panel comes first, so the refusal arises at the second child and has to travel up through
  // the block.
  Block block{.id = 1, .children = {Object{dressed_panel()}, Object{Furniture{.id = 2, .name = "Hinge"}}}};
  Object o{block};
  EXPECT_EQ(mirror_object(o, 0, 0).error(),
            "“Hinge”: hardware is not mirrored — insert the mirrored version from the library");
  Object empty{FreePanel{.id = 3}};
  EXPECT_EQ(mirror_object(empty, 1, 0).error(), "empty contour");
}

TEST(ObjectFrame, FindsTreeObjectsOnly) {
  Project p;
  p.cabinets = {test::sample_cabinet(1)};
  p.corners = {Corner{.id = 2}};
  p.moldings = {Molding{.id = 3}};
  p.objects = {Object{Block{.id = 4, .children = {Object{Furniture{.id = 5}}}}}};
  EXPECT_EQ(object_frame(p, 2).error(), "object 2 is a template: rotate and mirror it after “Explode”");
  EXPECT_EQ(object_frame(p, 3).error(), "object 3 is a molding: change its path with molding.set");
  EXPECT_EQ(object_frame(p, 6).error(), "no object 6");
  // Object 5 sits inside block 4, so the search must enter children, and a write through the
  // pointer must show in the project itself.
  Frame* f = object_frame(p, 5).value();
  f->origin = {1, 2, 3};
  EXPECT_EQ(std::get<Furniture>(std::get<Block>(p.objects[0].v).children[0].v).frame.origin, (Point{1, 2, 3}));
}

}  // namespace
}  // namespace velk
