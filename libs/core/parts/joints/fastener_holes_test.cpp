#include "core/parts/joints/fastener_holes.h"
#include "core/parts/joints/hole_merge.h"

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "core/parts/joints/fastener_plan.h"
#include "core/parts/testing/boards.h"
#include "core/parts/joints/tree_parts.h"
#include "core/model/queries.h"

namespace velk {
namespace {

using testing_boards::board;
using testing_boards::builtin;
using testing_boards::carcass;

Project cabinet_project(std::string fastener, double depth) {
  Project p;
  p.materials = {testing_boards::chipboard};
  p.cabinets = {Cabinet{.id = 7, .name = "Base", .fastener = std::move(fastener), .width = 600, .height = 720,
                        .depth = depth, .material = "Chipboard 16"}};
  return p;
}

TEST(AddPartHoles, ConfirmatsOnTheCarcassJoints) {
  struct Case {
    double depth;
    std::vector<double> at;
  };
  for (const Case& c : {Case{560, {56, 504}}, Case{1200, {72, 424, 776, 1128}}}) {
    std::vector<BuiltPart> parts = carcass(7, 600, 720, c.depth);
    ASSERT_TRUE(add_part_holes(cabinet_project("Confirmat 7x50", c.depth), parts));
    // The left side (on edge, its length running along the depth) is drilled through from its
    // outer face at mid-thickness of the bottom and of the top; the bottom takes the screw's 37 mm.
    std::vector<Hole> side, bottom;
    for (double t : c.at) {
      side.push_back({{t, 8, 16}, {0, 0, -1}, 8, 16});
      side.push_back({{t, 712, 16}, {0, 0, -1}, 8, 16});
    }
    for (double t : c.at) bottom.push_back({{0, t, 8}, {1, 0, 0}, 5, 37});
    for (double t : c.at) bottom.push_back({{568, t, 8}, {-1, 0, 0}, 5, 37});
    std::vector<Hole> side_sorted = parts[0].holes;
    auto by_y = [](const Hole& a, const Hole& b) { return std::tie(a.pos[1], a.pos[0]) < std::tie(b.pos[1], b.pos[0]); };
    std::ranges::sort(side_sorted, by_y);
    std::ranges::sort(side, by_y);
    EXPECT_EQ(side_sorted, side) << c.depth;
    EXPECT_EQ(parts[2].holes, bottom) << c.depth;
  }
}

TEST(AddPartHoles, ShelfSupportsDrillTheSidesWithTheirRows) {
  std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
  parts.push_back(board("Shelf", 7, {16, 300, 0}, {568, 16, 500}));
  ASSERT_TRUE(add_part_holes(cabinet_project("Confirmat 7x50", 560), parts));
  EXPECT_TRUE(parts[4].holes.empty());  // supports drill the sides only
  std::vector<Hole> want;
  for (double z : {58.0, 442.0})
    for (double y : {297.5, 265.5, 233.5, 329.5, 361.5}) want.push_back({{z, y, 0}, {0, 0, 1}, 5, 9});
  std::vector<Hole> got;
  for (const Hole& h : parts[0].holes)
    if (h.diameter == 5) got.push_back(h);
  EXPECT_EQ(got, want);
}

TEST(AddPartHoles, RowsLeavingThePartAreLeftOut) {
  // A shelf 40 above the bottom of a 720 side: the lower rows would leave the side.
  std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
  parts.push_back(board("Shelf", 7, {16, 40, 0}, {568, 16, 500}));
  ASSERT_TRUE(add_part_holes(cabinet_project("Confirmat 7x50", 560), parts));
  std::vector<double> ys;
  for (const Hole& h : parts[0].holes)
    if (h.diameter == 5 && h.pos[0] == 58) ys.push_back(h.pos[1]);
  EXPECT_EQ(ys, (std::vector<double>{37.5, 5.5, 69.5, 101.5}));
}

TEST(FastenerHolesAt, CamCupGoesIntoTheInnerFaceAndTheDowelTowardsTheMiddle) {
  const std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
  const Def cam = builtin("Minifix 15 + dowel 8x30");
  const std::vector<std::size_t> all{0, 1, 2, 3};
  const std::vector<Joint> joints = find_joints(parts, all);
  ASSERT_EQ(joints.size(), 4u);
  const Joint& bottom = joints[0];
  const Joint& top = joints[1];
  ASSERT_EQ(bottom.b, 2u);
  ASSERT_EQ(top.b, 3u);

  for (const double t : {56.0, 504.0}) {
    const auto holes = fastener_holes_at(cam, parts, bottom, t);
    ASSERT_TRUE(holes) << holes.error();
    ASSERT_EQ(holes->size(), 5u);
    // Cup: 34 in from the side, on the bottom's upper face (its z = 0 face, since it lies face down).
    EXPECT_EQ((*holes)[1].pos, (Point{34, t, 0}));
    EXPECT_EQ((*holes)[1].dir, (Point{0, 0, 1}));
    EXPECT_EQ((*holes)[1].diameter, 15);
    const double dowel = t < 280 ? t + 32 : t - 32;
    EXPECT_EQ((*holes)[3].pos, (Point{0, dowel, 8}));
    EXPECT_EQ((*holes)[4].pos, (Point{dowel, 8, 0}));
  }
  // Under the top the cup is on its lower face; `outside` turns it to the other one.
  const auto under_top = fastener_holes_at(cam, parts, top, 56);
  ASSERT_TRUE(under_top);
  EXPECT_EQ((*under_top)[1].pos, (Point{34, 56, 16}));
  EXPECT_EQ((*under_top)[1].dir, (Point{0, 0, -1}));
  Joint flipped = top;
  flipped.side = -flipped.side;
  const auto outside = fastener_holes_at(cam, parts, flipped, 56);
  ASSERT_TRUE(outside);
  EXPECT_EQ((*outside)[1].pos, (Point{34, 56, 0}));
}

TEST(FastenerHolesAt, HoleLeavingThePartRefusesWithBothPoints) {
  const std::vector<BuiltPart> parts{board("Side", 1, {0, 0, 0}, {16, 720, 560}), board("Strip", 1, {16, 0, 0}, {30, 16, 100})};
  const auto joint = find_joint(parts, 0, 1);
  ASSERT_TRUE(joint);
  const auto holes = fastener_holes_at(builtin("Confirmat 7x50"), parts, *joint, 50);
  ASSERT_FALSE(holes);
  EXPECT_EQ(holes.error(),
            "“Confirmat 7x50”: hole ⌀5×37 in “Strip” goes outside the part (entry [0.0, 50.0, 8.0], end [37.0, 50.0, 8.0])");

  std::vector<BuiltPart> unplaced = parts;
  unplaced[1].frame.reset();
  const auto none = fastener_holes_at(builtin("Confirmat 7x50"), unplaced, *joint, 50);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "a part without a position");
}

// Merging stays near-linear: a few comparisons per drilled hole, never one per pair.
constexpr std::uint64_t comparisons_per_hole = 64;

TEST(AddPartHoles, ALargeLegalPlanDrillsEveryHoleQuickly) {
  // 1000 dowels on each joint of a 5 m deep carcass, with three shelves on supports.
  std::vector<BuiltPart> parts = carcass(7, 600, 720, 5000);
  for (double y : {180.0, 360.0, 540.0}) parts.push_back(board("Shelf", 7, {16, y, 0}, {568, 16, 5000}));
  Project p = cabinet_project("Dowels", 5000);
  Def dowels = builtin("Dowel 8x30");
  dowels.name = "Dowels";
  dowels.min = dowels.max = 1000;
  p.fastener_defs = {dowels, builtin("Shelf support 5")};
  const std::uint64_t before = hole_comparisons_made();
  ASSERT_TRUE(add_part_holes(p, parts));
  EXPECT_LT(hole_comparisons_made() - before, comparisons_per_hole * (4 * 2000 + 6 * 10));
  // Each side: a dowel hole per fastener on the bottom and top joints, two supports in five rows
  // under each shelf.
  EXPECT_EQ(parts[0].holes.size(), 2000u + 3 * 10);
  EXPECT_EQ(parts[1].holes.size(), 2000u + 3 * 10);
  EXPECT_EQ(parts[2].holes.size(), 2000u);
  EXPECT_TRUE(parts[4].holes.empty());
}

TEST(AddPartHoles, ACraftedDefinitionEndsQuickly) {
  // 100 holes of different diameters at one place of the edge panel, 1000 times on each joint:
  // the most the bounds let through, all of it drilled.
  Def crafted{.name = "Crafted", .offset = 0, .step = 1, .min = 1000, .max = 1000};
  for (int d = 1; d <= 100; ++d)
    crafted.holes.push_back({.panel = "b", .dir = {1, 0, 0}, .diameter = double(d), .depth = 10});
  std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
  Project p = cabinet_project("Crafted", 560);
  p.fastener_defs = {crafted};
  std::uint64_t before = hole_comparisons_made();
  ASSERT_TRUE(add_part_holes(p, parts));
  EXPECT_LT(hole_comparisons_made() - before, comparisons_per_hole * 4 * 1000 * 100);
  EXPECT_EQ(parts[2].holes.size(), 2u * 1000 * 100);

  // With rows in the face panel it asks for more and is refused before any drilling.
  crafted.holes[0].panel = "a";
  crafted.grid = 32;
  crafted.rows = {2, 2};
  p.fastener_defs = {crafted};
  parts = carcass(7, 600, 720, 560);
  before = hole_comparisons_made();
  const Status refused = add_part_holes(p, parts);
  EXPECT_EQ(hole_comparisons_made(), before);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "fastener “Crafted”: up to 104000 holes per joint is more than 100000");
  EXPECT_TRUE(parts[0].holes.empty());
}

// A side and a shelf as free panels of the object tree, with a fastener instance between them.
Project tree_project() {
  Project p;
  p.materials = {testing_boards::chipboard};
  auto panel = [](Id id, std::string name, double a, double b, Frame frame) {
    return Object{FreePanel{.id = id, .name = std::move(name), .material = "Chipboard 16",
                            .segs = polygon_to_lines(std::array<Pair, 4>{Pair{0, 0}, Pair{a, 0}, Pair{a, b}, Pair{0, b}}),
                            .frame = frame}};
  };
  // The side stands on edge, its length along z; the shelf lies flat, face down.
  p.objects = {panel(10, "Side", 560, 720, Frame{{16, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}),
               panel(11, "Shelf", 568, 500, Frame{{16, 316, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}})};
  return p;
}

std::vector<BuiltPart> tree_parts_of(const Project& p) {
  std::vector<BuiltPart> parts;
  for (const Object& o : p.objects) EXPECT_TRUE(build_tree_parts(p, object_id(o), {o}, Frame{}, parts));
  return parts;
}

TEST(AddPartHoles, AHoleMetTwiceIsDrilledOnceToTheDeeperDepth) {
  Project p = tree_project();
  const Def dowel = builtin("Dowel 8x30");
  Def deep = dowel;
  deep.name = "Deep dowel";
  deep.holes[1].depth = 14;
  p.fastener_defs = {dowel, deep};
  p.fasteners = {FastenerInst{.id = 20, .kind = "Dowel 8x30", .a = 10, .b = 11, .positions = std::vector<double>{100}},
                 FastenerInst{.id = 21, .kind = "Deep dowel", .a = 10, .b = 11, .positions = std::vector<double>{100}}};
  std::vector<BuiltPart> parts = tree_parts_of(p);
  ASSERT_TRUE(add_part_holes(p, parts));
  EXPECT_EQ(parts[0].holes, (std::vector<Hole>{{{100, 308, 0}, {0, 0, 1}, 8, 14}}));
  EXPECT_EQ(parts[1].holes, (std::vector<Hole>{{{0, 100, 8}, {1, 0, 0}, 8, 20}}));
}

TEST(AddPartHoles, PlanningErrorsEndTheDrilling) {
  Project p = tree_project();
  p.fasteners = {FastenerInst{.id = 20, .kind = "Nail", .a = 10, .b = 11}};
  std::vector<BuiltPart> parts = tree_parts_of(p);
  const Status s = add_part_holes(p, parts);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error(), "no fastener “Nail” in the catalogue");
}

}  // namespace
}  // namespace velk
