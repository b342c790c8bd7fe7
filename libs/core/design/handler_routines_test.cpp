/*
 * Table-driven checks of the helpers behind the design command handlers: hit-testing a contour,
 * measuring a countertop against a wall, filtering request parameters, choosing parts, numbering
 * fasteners and searching for edge banding. Each test builds its input in memory and compares
 * plain return values, so no project or command run is needed. The only in-out state is the id
 * counter handed to the fastener helper.
 */
#include "core/design/handler_routines.h"

#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"

namespace velk {
namespace {

using test::j;

// The four sides run head to tail and close on the first corner, so the list is a complete contour
// by itself.
std::vector<Seg> square(double lo, double hi) {
  return {SegLine{{lo, lo}, {hi, lo}}, SegLine{{hi, lo}, {hi, hi}}, SegLine{{hi, hi}, {lo, hi}}, SegLine{{lo, hi}, {lo, lo}}};
}

TEST(PointInContour, SquaresCirclesAndRings) {
  struct Case {
    std::vector<Seg> segs;
    Pair p;
    bool inside;
  };
  std::vector<Seg> ring = square(0, 100);
  // Both squares run the same way round in one flat list, yet (50, 50) is expected outside: the
  // hole comes from nesting, not from a reversed direction.
  for (const Seg& s : square(40, 60)) ring.push_back(s);
  const std::vector<Seg> circle{SegCircle{{0, 0}, 50}};
  // The arc closes the diameter through positive y, which is why (0, 40) is inside and (0, -10) is
  // not.
  const std::vector<Seg> half_disc{SegLine{{-50, 0}, {50, 0}}, SegArc{{50, 0}, {-50, 0}, {0, 0}, true}};
  const Case cases[] = {
      {square(0, 100), {50, 50}, true},  {square(0, 100), {150, 50}, false}, {square(0, 100), {50, -1}, false},
      {circle, {0, 0}, true},            {circle, {49, 0}, true},            {circle, {60, 0}, false},
      {ring, {20, 50}, true},            {ring, {50, 50}, false},            {half_disc, {0, 40}, true},
      {half_disc, {0, -10}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(point_in_contour(c.segs, c.p[0], c.p[1]), c.inside) << c.p[0] << ", " << c.p[1];
}

BuiltPart part_of(Id object, Point origin, Point size) {
  BuiltPart p;
  p.object = object;
  p.box_origin = origin;
  p.box_size = size;
  return p;
}

TEST(CountertopSpan, FromThePartsBoxPerWall) {
  const std::vector<BuiltPart> parts{part_of(5, {100, 850, 20}, {1200, 38, 600}), part_of(5, {100, 800, 20}, {50, 50, 50}),
                                     part_of(6, {0, 0, 0}, {10, 10, 10})};
  Countertop top;
  top.id = 5;
  top.depth = 620;
  const std::vector<Countertop> tops{top};
  const Point origin{10, 0, 5};
  struct Case {
    Wall wall;
    Id id;
    std::optional<TopSpan> want;
  };
  // Part 5 spans x 100 to 1300 and z 20 to 620, with its top at 850 + 38 = 888; its smaller second
  // part changes none of these. The last number is the gap to the wall: 20 - 5 = 15 at the back,
  // 100 - 10 = 90 on the left, 1500 - 1300 = 200 on the right.
  const Case cases[] = {
      {WallBack{}, 5, TopSpan{100, 1300, 888, 620, 15}},
      {WallLeft{}, 5, TopSpan{20, 620, 888, 620, 90}},
      {WallRight{1500}, 5, TopSpan{20, 620, 888, 620, 200}},
      {WallBack{}, 6, TopSpan{0, 10, 10, 600, -5}},  // no such countertop: depth 600
      {WallBack{}, 7, std::nullopt},                 // no parts
  };
  for (const Case& c : cases) EXPECT_EQ(countertop_span(parts, tops, c.wall, origin, c.id), c.want);
}

TEST(ExtraUnitParams, DropsTheRunsOwnKeys) {
  EXPECT_EQ(extra_unit_params(j(R"({"base": [1], "material": "White", "plinth": {"h": 1}, "handle": null,
                                    "replace": true, "top_plinth": 1, "wall_bottom": 2})")),
            j(R"({"material": "White", "handle": null})"));
  // Input that is not an object gives an empty object, not an error.
  EXPECT_EQ(extra_unit_params(j("[1, 2]")), j("{}"));
}

TEST(PartChosen, OnlyTreePanelsAndListedOnes) {
  BuiltPart unit_part = part_of(3, {}, {});
  BuiltPart tree_part = part_of(1, {}, {});
  tree_part.panel = 8;
  EXPECT_FALSE(part_chosen(unit_part, std::nullopt));
  // Listing the unit's object id, 3, does not choose it.
  EXPECT_FALSE(part_chosen(unit_part, std::vector<Id>{0, 3}));
  EXPECT_TRUE(part_chosen(tree_part, std::nullopt));
  EXPECT_TRUE(part_chosen(tree_part, std::vector<Id>{2, 8}));
  // The list is matched against the panel id 8, not the object id 1.
  EXPECT_FALSE(part_chosen(tree_part, std::vector<Id>{1}));
}

TEST(JointFasteners, ConsecutiveIdsForJointsBetweenNewPanels) {
  const auto joint = [](std::size_t a, std::size_t b, std::vector<double> at) {
    PlannedFastener f;
    f.def.name = "Confirmat 7x50";
    f.joint.a = a, f.joint.b = b;
    f.positions = std::move(at);
    return f;
  };
  const std::vector<PlannedFastener> joints{joint(0, 1, {50, 250}), joint(1, 3, {10}), joint(2, 0, {30})};
  // Joints refer to panels by index into this list. Index 3 has no id, so joint (1, 3) is dropped
  // without using up a number: the others get 40 and 41, and the counter ends at 42.
  const std::vector<std::optional<Id>> ids{20, 21, 22, std::nullopt};
  Id next = 40;
  const auto got = joint_fasteners(joints, ids, next);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (FastenerInst{.id = 40, .kind = "Confirmat 7x50", .a = 20, .b = 21,
                                  .positions = std::vector<double>{50, 250}}));
  EXPECT_EQ(got[1], (FastenerInst{.id = 41, .kind = "Confirmat 7x50", .a = 22, .b = 20,
                                  .positions = std::vector<double>{30}}));
  EXPECT_EQ(next, 42u);
}

TEST(EdgeBandingOnPanels, MatchesTheNameBeforeAnyArticle) {
  FreePanel p;
  // The name ends at the carriage return and must match whole, so neither "PVC" nor the full
  // string is found.
  p.edges = {Edge{.material = "PVC 2\rA1"}};
  Block inner;
  inner.children = {Object{p}};
  Block outer;
  outer.children = {Object{inner}};
  const std::vector<Object> tree{Object{outer}, Object{Furniture{.name = "PVC"}}};
  EXPECT_TRUE(edge_banding_on_panels(tree, "PVC 2"));
  EXPECT_FALSE(edge_banding_on_panels(tree, "PVC"));
  EXPECT_FALSE(edge_banding_on_panels(tree, "PVC 2\rA1"));
  EXPECT_FALSE(edge_banding_on_panels({}, "PVC 2"));
}

}  // namespace
}  // namespace velk
