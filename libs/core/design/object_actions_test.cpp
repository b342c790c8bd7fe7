/*
 * Exercises the object actions mostly as a client would, with an action name and JSON parameters,
 * and compares the JSON reply or the error text. Most tests start from one small project with
 * fixed ids 1 to 5, so the next free id is 6 and replies can be written out literally. A block
 * turned a quarter makes world axes and local axes differ, which exposes a vector or frame applied
 * in the wrong space. World frames are recorded before an action and compared afterwards to show
 * that objects stay in place or move by exactly the given vector. A few tests call the functions
 * directly where they need their own id counter or a bare project.
 */
#include "core/design/object_actions.h"

#include <gtest/gtest.h>

#include "core/design/testing/objects.h"

namespace velk {
namespace {

using test::run_object;
using test::run_object_steps;
using test::Step;
using test::world_frame;

// A quarter turn about the vertical: local x runs along world z, local z along world -x.
const Frame turned_block_frame{{1000, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};

// Cabinet 1, molding 2, block 3 (turned, at x 1000) holding panel 4, and panel 5 at the top level.
ProjectHistory sample_history() {
  // The ids are part of the contract with the tests below: a further object here would shift the
  // new ids that the copy and grouping tests expect.
  Project p = test::sample_project();
  p.cabinets = {test::sample_cabinet(1)};
  p.moldings = {Molding{.id = 2, .name = "Cornice", .profile = "C", .path = {{0, 2000, 0}, {1000, 2000, 0}},
                        .size = {80, 60}}};
  FreePanel inner = test::sample_panel(4);
  FreePanel top = test::sample_panel(5);
  top.frame.origin = {0, 0, 1000};
  // Panel 4 is reached only through block 3, so actions on it take the nested path of the lookup,
  // while panel 5 takes the top-level one. Block 3 must stay first, since a later test picks it by
  // index 0.
  p.objects = {Object{Block{.id = 3, .name = "Block", .frame = turned_block_frame, .children = {Object{inner}}}},
               Object{top}};
  return ProjectHistory{p};
}

// The cases also fix which check comes first: a count of 501 or a bad axis is reported although
// object 99 does not exist. Ids are handled in order, so for [5, 99] run_action has already moved
// 5 when it fails on 99, in the working copy it was given. For [5, 5] block.create takes 5 out of
// the tree the first time and no longer finds it the second time.
TEST(ObjectActions, RefusalsComeBeforeAnyObjectIsTouched) {
  ProjectHistory h = sample_history();
  const std::vector<Step> steps = {
      {"object.move", "null", "error: object.move: invalid type: null, expected struct Args"},
      {"object.move", R"({"ids": [1.5]})", "error: object.move: invalid type: floating point `1.5`, expected u32"},
      {"object.move", R"({"ids": [4294967296]})",
       "error: object.move: invalid value: integer `4294967296`, expected u32"},
      {"object.move", R"({"d": [1, 0, 0]})", "error: ids: the list of object numbers is empty"},
      {"object.move", R"({"ids": [5, 99], "d": [1, 0, 0]})", "error: no object 99"},
      {"object.copy", R"({"ids": [5], "count": 0})", "error: count 0 outside 1…500"},
      {"object.copy", R"({"ids": [99], "count": 501})", "error: count 501 outside 1…500"},
      {"object.rotate", R"({"ids": [99], "axis": "w", "angle": 90})", "error: axis: \"x\", \"y\" or \"z\""},
      {"object.rotate", R"({"ids": [99], "angle": 90})", "error: axis: \"x\", \"y\" or \"z\""},
      {"object.rotate", R"({"ids": [1], "axis": "y", "angle": 90})",
       "error: object 1 is a template: rotate and mirror it after “Explode”"},
      {"object.mirror", R"({"ids": [5, 2], "axis": "x"})",
       "error: object 2 is a molding: change its path with molding.set"},
      {"object.mirror", R"({"ids": [99], "axis": "x"})", "error: no object 99"},
      {"object.remove", R"({"ids": [5, 99]})", "error: no object 99"},
      {"block.create", R"({"ids": [5, 5]})", "error: no object 5"},
      {"block.create", R"({"ids": [1]})", "error: object 1 is a template: put it into a block after “Explode”"},
      {"block.create", R"({"ids": [2]})", "error: object 2 is a molding: it does not go into a block"},
      {"block.explode", R"({"id": 3.0})", "error: a block id is required"},
      {"block.explode", R"({"id": -3})", "error: a block id is required"},
      {"block.explode", R"({"ids": [3]})", "error: a block id is required"},
      {"block.explode", R"({"id": 3, "ids": "3"})",
       "error: block.explode: invalid type: string \"3\", expected a sequence"},
      {"block.explode", R"({"id": 5})", "error: no block 5"},
      // 2^32 + 3 is not block 3.
      {"block.explode", R"({"id": 4294967299})", "error: no block 4294967299"},
  };
  EXPECT_EQ(run_object_steps(h, steps), std::vector<std::string>{});
  // The id list must not be empty here, because an empty one is refused before the name is
  // compared with the known actions. Object 1 need not exist, as no handler runs.
  Project p;
  EXPECT_EQ(run_action(p, "object.spin", test::j(R"({"ids": [1]})")).error(), "unknown command “object.spin”");
}

// Moving and copying search the cabinets, corners, countertops, moldings and the object tree. A
// fastener's id, or an id that stands only in kitchen_built, is in none of these.
TEST(ObjectActions, IdsOnlyInTheKitchenListOrOfFastenersNameNoObject) {
  Project p = test::sample_project();
  p.fasteners = {FastenerInst{.id = 6, .kind = "Confirmat 7x50", .a = 1, .b = 2}};
  p.kitchen_built = {9};
  ProjectHistory h{p};
  const std::vector<Step> steps = {
      {"object.remove", R"({"ids": [9]})", "error: no object 9"},
      {"object.remove", R"({"ids": [6]})", "error: no object 6"},
      {"object.move", R"({"ids": [6], "d": [1, 0, 0]})", "error: no object 6"},
      {"object.copy", R"({"ids": [6]})", "error: no object 6"},
  };
  EXPECT_EQ(run_object_steps(h, steps), std::vector<std::string>{});
}

// The local move of panel 4 comes from dot products of (10, 20, 30) with the block's axes: x (0,
// 0, 1) gives 30, y (0, 1, 0) gives 20 and z (-1, 0, 0) gives -10. Molding 2 has no single
// position, so each point of its path takes the vector.
TEST(ObjectMove, EveryKindMovesAlongTheWorldVector) {
  ProjectHistory h = sample_history();
  const Point inner_before = world_frame(h.project, 4)->origin;
  ASSERT_EQ(run_object(h, "object.move", R"({"ids": [1, 2, 4, 5, 5], "d": [10, 20, 30]})"), "null");
  const Project& p = h.project;
  EXPECT_EQ(p.cabinets[0].position, (Point{10, 20, 30}));
  EXPECT_EQ(p.moldings[0].path, (std::vector<Point>{{10, 2020, 30}, {1010, 2020, 30}}));
  // Listed twice, moved twice.
  EXPECT_EQ(test::panel_of(p, 5).frame.origin, (Point{20, 40, 1060}));
  // Inside the turned block the origin takes the vector in the block's axes: world x is its -z.
  EXPECT_EQ(test::panel_of(p, 4).frame.origin, (Point{30, 20, -10}));
  // The same move seen from outside: turned back through the block's frame, the local step equals
  // the requested world vector.
  EXPECT_EQ(world_frame(p, 4)->origin, (Point{inner_before[0] + 10, inner_before[1] + 20, inner_before[2] + 30}));
}

// The sum for x may miss 100 by a rounding error, but it lies within 1e-9 of it and is stored as
// exactly 100. The 0.25 is far from a whole number and must stay.
TEST(ObjectMove, CoordinatesNearAWholeNumberBecomeIt) {
  Project p;
  FreePanel panel = test::sample_panel(1);
  panel.frame.origin = {99.9999999999, 0.25, 0};
  p.objects = {Object{panel}};
  ASSERT_TRUE(move_object(p, 1, {0.0000000001, 0, 0}));
  EXPECT_EQ(test::panel_of(p, 1).frame.origin, (Point{100, 0.25, 0}));
}

// Block 5 with 6, 7 and 8 under it needs four ids per copy, so the copies start at 10 and 14, and
// panel 9 then gets 18 and 19. The reply names only the copied objects themselves, not their
// contents. Copy j moves by d × j, hence z 700 and 1400, and only the outer block's origin changes
// because the children are placed relative to it.
TEST(ObjectCopy, ABlockAndItsContentsTakeTheNextIdsDepthFirst) {
  Project p = test::sample_project();
  Block inner{.id = 7, .name = "Inner", .children = {Object{test::sample_panel(8)}}};
  p.objects = {Object{Block{.id = 5, .name = "Box", .children = {Object{test::sample_panel(6)}, Object{inner}}}},
               Object{test::sample_panel(9)}};
  ProjectHistory h{p};
  ASSERT_EQ(run_object(h, "object.copy", R"({"ids": [5, 9], "d": [0, 0, 700], "count": 2})"),
            R"({"ids":[10,14,18,19]})");
  const Block& first = test::block_of(h.project, 10);
  EXPECT_EQ(first.frame.origin, (Point{0, 0, 700}));
  EXPECT_EQ(object_id(first.children[0]), 11u);
  EXPECT_EQ(object_id(first.children[1]), 12u);
  EXPECT_EQ(object_id(std::get<Block>(first.children[1].v).children[0]), 13u);
  EXPECT_EQ(test::block_of(h.project, 14).frame.origin, (Point{0, 0, 1400}));
  EXPECT_EQ(test::panel_of(h.project, 19).frame.origin, (Point{0, 0, 1400}));
  EXPECT_EQ(h.project.objects.size(), 6u);
}

// Ids follow the request order, two for each source: 6 and 7 for panel 4, 8 and 9 for cabinet 1,
// 10 and 11 for molding 2. The panel copies join the children of block 3, where a world step of
// +100 in x is a local step of -100 in z, so their places are compared in the world.
TEST(ObjectCopy, ATreeObjectIsCopiedIntoItsOwnBlockAndUnitsIntoTheirLists) {
  ProjectHistory h = sample_history();
  const Point source = world_frame(h.project, 4)->origin;
  ASSERT_EQ(run_object(h, "object.copy", R"({"ids": [4, 1, 2], "d": [100, 0, 0], "count": 2})"),
            R"({"ids":[6,7,8,9,10,11]})");
  const Project& p = h.project;
  const Block& block = test::block_of(p, 3);
  ASSERT_EQ(block.children.size(), 3u);
  EXPECT_EQ(world_frame(p, 6)->origin, (Point{source[0] + 100, source[1], source[2]}));
  EXPECT_EQ(world_frame(p, 7)->origin, (Point{source[0] + 200, source[1], source[2]}));
  // Copying shifts the origin only; the axes must come through unchanged.
  EXPECT_EQ(world_frame(p, 7)->x, world_frame(p, 4)->x);
  ASSERT_EQ(p.cabinets.size(), 3u);
  EXPECT_EQ(p.cabinets[2].id, 9u);
  EXPECT_EQ(p.cabinets[2].position, (Point{200, 0, 0}));
  EXPECT_EQ(p.moldings[1].path.front(), (Point{100, 2000, 0}));
  EXPECT_EQ(p.moldings[2].id, 11u);
}

// The source keeps id 1 and the copies take 2 to 501, so the last one stands at 500 × 20 = 10000.
// The count 501 is refused in the table of refusals above.
TEST(ObjectCopy, FiveHundredCopiesAreTheLimit) {
  Project p = test::sample_project();
  p.objects = {Object{test::sample_panel(1)}};
  ProjectHistory h{p};
  const std::string reply = run_object(h, "object.copy", R"({"ids": [1], "d": [0, 0, 20], "count": 500})");
  EXPECT_TRUE(reply.ends_with(",500,501]}")) << reply;
  EXPECT_EQ(h.project.objects.size(), 501u);
  EXPECT_EQ(test::panel_of(h.project, 501).frame.origin, (Point{0, 0, 10000}));
}

// The counter is wider than an id on purpose of the check: after the last id 4294967295 is handed
// out it holds 4294967296, which the next call can still compare with the limit. A 32-bit counter
// would be back at 0 and give out a used or invalid number.
TEST(ObjectCopy, IdsNeverWrapPastTheLargest) {
  Project p;
  p.objects = {Object{test::sample_panel(1)}, Object{test::sample_panel(4294967294u)}};
  std::uint64_t next = 4294967295u;
  EXPECT_EQ(copy_object(p, 1, next), 4294967295u);
  EXPECT_EQ(copy_object(p, 1, next).error(), "no free id: the largest id in use is 4294967295");
}

// Panel 5 stands at z 1000, 500 beyond the centre. The quarter turn about y carries that offset
// from +z to +x, so the origin becomes (500, 0, 500).
TEST(ObjectRotate, QuarterTurnsAreExactAndTheAxisLetterMayBeUpperCase) {
  ProjectHistory h = sample_history();
  ASSERT_EQ(run_object(h, "object.rotate", R"({"ids": [5], "axis": "Y", "angle": 90, "center": [0, 0, 500]})"),
            "null");
  EXPECT_EQ(test::panel_of(h.project, 5).frame, (Frame{{500, 0, 500}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}));
  // Without a centre the turn goes about the world origin, so the block's position (1000, 0, 0)
  // swings to (0, -1000, 0). Its x axis lies along the rotation axis and stays as it is.
  ASSERT_EQ(run_object(h, "object.rotate", R"({"ids": [3], "axis": "z", "angle": -90})"), "null");
  EXPECT_EQ(test::block_of(h.project, 3).frame, (Frame{{0, -1000, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}));
}

// The copy is made without a shift, so it starts exactly on the source and only then is mirrored.
// The expected origin -700 is the reflection of x 700, not of the old origin at 100, so flipping
// the sign of the origin alone would not pass.
TEST(ObjectMirror, ACopyIsMirroredAndTheSourceStays) {
  Project p = test::sample_project();
  FreePanel front = test::sample_panel(1);
  front.frame.origin = {100, 0, 0};
  p.objects = {Object{front}};
  ProjectHistory h{p};
  ASSERT_EQ(run_object(h, "object.mirror", R"({"ids": [1], "axis": "x", "at": 0, "copy": true})"), R"({"ids":[2]})");
  EXPECT_EQ(test::panel_of(h.project, 1), front);
  EXPECT_EQ(test::panel_of(h.project, 2).frame.origin, (Point{-700, 0, 0}));
  // Without "copy" the object itself is mirrored and the reply repeats its own id. Both panels
  // began with the same frame, so they must now coincide.
  ASSERT_EQ(run_object(h, "object.mirror", R"({"ids": [1], "axis": "x", "at": 0})"), R"({"ids":[1]})");
  EXPECT_EQ(test::panel_of(h.project, 1).frame, test::panel_of(h.project, 2).frame);
}

// Removing block 3 takes panel 4 with it. The list starts as 1, 3, 2 so that entries go from the
// front and the middle, leaving only 2.
TEST(ObjectRemove, TakesAnyKindAndItsIdOutOfTheKitchenList) {
  ProjectHistory h = sample_history();
  h.project.kitchen_built = {1, 3, 2};
  ASSERT_EQ(run_object(h, "object.remove", R"({"ids": [3, 1]})"), "null");
  EXPECT_TRUE(h.project.cabinets.empty());
  EXPECT_EQ(find_object(h.project.objects, 4), nullptr);
  EXPECT_EQ(h.project.kitchen_built, std::vector<Id>{2});
  ASSERT_EQ(run_object(h, "object.remove", R"({"ids": [2, 5]})"), "null");
  EXPECT_TRUE(h.project.moldings.empty());
  EXPECT_TRUE(h.project.objects.empty());
  EXPECT_TRUE(h.project.kitchen_built.empty());
}

// The new block has the default frame, so its children's frames are world frames. Panel 4
// therefore has to absorb the turned frame of block 3 when it leaves it, while panel 5 keeps its
// frame as it is. Children follow the order of the request, 5 before 4.
TEST(BlockCreate, ObjectsFromInsideBlocksKeepTheirWorldPlace) {
  ProjectHistory h = sample_history();
  const Frame inner = *world_frame(h.project, 4);
  const Frame top = *world_frame(h.project, 5);
  ASSERT_EQ(run_object(h, "block.create", R"({"ids": [5, 4]})"), R"({"id":6})");
  const Block& block = test::block_of(h.project, 6);
  // With no name given, the block is named after its own id.
  EXPECT_EQ(block.name, "Block 6");
  EXPECT_EQ(block.frame, Frame{});
  ASSERT_EQ(block.children.size(), 2u);
  EXPECT_EQ(object_id(block.children[0]), 5u);
  EXPECT_EQ(*world_frame(h.project, 4), inner);
  EXPECT_EQ(*world_frame(h.project, 5), top);
  // Taking the last child out does not remove the block that held it.
  EXPECT_TRUE(test::block_of(h.project, 3).children.empty());
  // The block's id is free even when the largest ids went into it.
  ASSERT_EQ(run_object(h, "block.create", R"({"ids": [6], "name": "Outer"})"), R"({"id":7})");
  EXPECT_EQ(test::block_of(h.project, 7).name, "Outer");
}

// Exploding the inner block 6 sends panel 7 to the top level, not into block 3, so its frame must
// absorb both blocks' placements. A result that applied only block 6's frame would miss the turn
// and the 1000 offset of block 3.
TEST(BlockExplode, ChildrenKeepTheirIdsAndWorldPlaceAtTheTopLevel) {
  ProjectHistory h = sample_history();
  // Block 6 inside the turned block 3, itself moved, holding panel 7.
  Block nested{.id = 6, .name = "Nested", .frame = Frame{{0, 100, 0}}, .children = {Object{test::sample_panel(7)}}};
  // Top-level object 0 is block 3; std::get would throw for any other kind of object.
  std::get<Block>(h.project.objects[0].v).children.push_back(Object{nested});
  const Frame inner = *world_frame(h.project, 4);
  const Frame deep = *world_frame(h.project, 7);
  ASSERT_EQ(run_object(h, "block.explode", R"({"id": 6})"), "null");
  EXPECT_EQ(*world_frame(h.project, 7), deep);
  EXPECT_EQ(object_id(h.project.objects.back()), 7u);
  ASSERT_EQ(run_object(h, "block.explode", R"({"id": 3})"), "null");
  EXPECT_EQ(find_object(h.project.objects, 3), nullptr);
  EXPECT_EQ(*world_frame(h.project, 4), inner);
  // The top level goes from 3, 5 to 3, 5, 7 after the first explosion. The second removes 3 and
  // appends its child, which leaves 5, 7, 4.
  ASSERT_EQ(h.project.objects.size(), 3u);
  EXPECT_EQ(object_id(h.project.objects[2]), 4u);
}

}  // namespace
}  // namespace velk
