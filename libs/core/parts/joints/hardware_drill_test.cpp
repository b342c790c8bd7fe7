/*
 * Checks hole drilling on boards whose faces sit at round coordinates, so each limit can be probed
 * from both sides by a fraction of a millimetre. The entry tests go through `stray_count`, which
 * boxes the pieces and drills one hole. The later ones start from a project, gather its hardware
 * and drill the holes through their world frames. Drilling appends to the parts it is given, so
 * the tests look at both the returned strays and the parts' own hole lists. A last test pins the
 * triangle layout of the leg mesh.
 */
#include "core/parts/joints/hardware_drill.h"

#include <gtest/gtest.h>

#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/joints/leg_mesh.h"
#include "core/parts/testing/boards.h"

namespace velk {
namespace {

using testing_boards::board;

// A door-like board standing upright: x 0..600, y 0..720, z 0..16.
std::vector<BuiltPart> one_board() { return {board("Door", 1, {0, 0, 0}, {600, 720, 16})}; }

// Builds one box per piece in the same order, because boxes and pieces pair up by index. An
// entering hole is added to `pieces`, so a caller that reuses the list sees holes from earlier
// calls.
std::size_t stray_count(std::vector<BuiltPart>& pieces, const Hole& hole) {
  std::vector<std::optional<Box>> boxes;
  for (const BuiltPart& p : pieces) {
    Point hi = p.box_origin;
    for (int k = 0; k < 3; ++k) hi[k] += p.box_size[k];
    boxes.push_back(Box{p.box_origin, hi});
  }
  return count_stray_holes(pieces, boxes, std::span(&hole, 1));
}

TEST(CountStrayHoles, EntryRules) {
  struct Case {
    std::string what;
    Hole hole;
    bool enters;
  };
  // The board's top face is z = 16. At z = 16.6 the parallel hole is still in the box grown by 1,
  // but its line misses the part by more than 0.5. The corner cuts run from s = 0.2/0.707 = 0.28
  // to 0.5/0.707 = 0.71, too short at 0.42, and to 0.7/0.707 = 0.99, enough at 0.71. A zero
  // direction gives an unbounded interval, which fails the limit on its start.
  const Case cases[] = {
      {"into the face from 0.9 in front", {{100, 100, 16.9}, {0, 0, -1}, 5, 10}, true},
      {"from 1.1 in front: outside the grown box", {{100, 100, 17.1}, {0, 0, -1}, 5, 10}, false},
      {"parallel to the face, 0.4 outside it", {{-0.9, 100, 16.4}, {1, 0, 0}, 5, 10}, true},
      {"parallel to the face, 0.6 outside it", {{-0.9, 100, 16.6}, {1, 0, 0}, 5, 10}, false},
      {"starting 0.6 inside the surface", {{100, 100, 15.4}, {0, 0, -1}, 5, 10}, false},
      {"starting 0.4 inside the surface", {{100, 100, 15.6}, {0, 0, -1}, 5, 10}, true},
      {"cutting a corner, 0.42 inside", {{-0.2, 100, 15.5}, {0.70710678, 0, 0.70710678}, 5, 10}, false},
      {"cutting a corner, 0.71 inside", {{-0.2, 100, 15.3}, {0.70710678, 0, 0.70710678}, 5, 10}, true},
      {"a zero direction", {{100, 100, 8}, {0, 0, 0}, 5, 10}, false},
      {"pointing away from the board", {{100, 100, 16.5}, {0, 0, 1}, 5, 10}, false},
  };
  for (const Case& c : cases) {
    // A fresh board for each case, since the size check below expects no hole left from the case
    // before.
    std::vector<BuiltPart> pieces = one_board();
    EXPECT_EQ(stray_count(pieces, c.hole), c.enters ? 0u : 1u) << c.what;
    EXPECT_EQ(pieces[0].holes.size(), c.enters ? 1u : 0u) << c.what;
  }
  // The recorded hole starts on the surface, in the part's axes, and loses what lay outside.
  std::vector<BuiltPart> pieces = one_board();
  // The line meets the surface at s = 0.9, so the start moves from 16.9 to 16 and the depth drops
  // from 10 to 9.1.
  stray_count(pieces, {{100, 200, 16.9}, {0, 0, -1}, 5, 10});
  ASSERT_EQ(pieces[0].holes.size(), 1u);
  const Hole& h = pieces[0].holes[0];
  EXPECT_EQ(h.pos[0], 100);
  EXPECT_EQ(h.pos[1], 200);
  EXPECT_DOUBLE_EQ(h.pos[2], 16);
  EXPECT_DOUBLE_EQ(h.depth, 9.1);
}

TEST(CountStrayHoles, FirstPartEnteredTakesTheHole) {
  std::vector<BuiltPart> pieces{board("First", 1, {0, 0, 0}, {600, 720, 16}), board("Second", 1, {0, 0, 0}, {600, 720, 16})};
  EXPECT_EQ(stray_count(pieces, {{100, 100, 16.5}, {0, 0, -1}, 5, 10}), 0u);
  EXPECT_EQ(pieces[0].holes.size(), 1u);
  EXPECT_TRUE(pieces[1].holes.empty());
  // Parts too big or too far out to index by cells are found all the same, in list order.
  std::vector<BuiltPart> far{board("Far", 1, {2e12, 0, 0}, {600, 720, 16}), board("Huge", 1, {-5e6, -5e6, 0}, {1e7, 1e7, 16}),
                             board("Small", 1, {0, 0, 0}, {600, 720, 16})};
  // An x of 2e12 is past the grid's 1e12 limit, so this board is kept in the list tried for every
  // hole.
  EXPECT_EQ(stray_count(far, {{2e12 + 100, 100, 16.5}, {0, 0, -1}, 5, 10}), 0u);
  // Huge and Small both hold this point; Huge wins by its lower index.
  EXPECT_EQ(stray_count(far, {{100, 100, 16.5}, {0, 0, -1}, 5, 10}), 0u);
  EXPECT_EQ(far[0].holes.size(), 1u);
  EXPECT_EQ(far[1].holes.size(), 1u);
  EXPECT_TRUE(far[2].holes.empty());
  // No pair at all: every hole is stray.
  const Hole hole{{100, 100, 20}, {0, 0, -1}, 5, 10};
  EXPECT_EQ(count_stray_holes({}, {}, std::span(&hole, 1)), 1u);
}

TEST(HardwareItems, TreeModelsInTheirBlocksThenCabinets) {
  Project p;
  p.materials = {testing_boards::chipboard};
  const Furniture knob{.id = 3, .name = "Knob", .frame = Frame{{10, 0, 0}}, .holes = {Hole{{0, 0, 0}, {0, 0, -1}, 4, 20}}};
  p.objects = {Object{FreePanel{.id = 1}},
               Object{Block{.id = 2, .frame = Frame{{0, 100, 0}}, .children = {Object{knob}}}},
               Object{Furniture{.id = 4, .name = "Loose"}}};
  p.cabinets = {Cabinet{.id = 7, .width = 600, .height = 720, .depth = 560, .material = "Chipboard 16", .plinth = 100,
                        .legs = true}};
  const auto items = hardware_items(p);
  // Two items come from the tree, as the free panel is no hardware, and the other four from the
  // cabinet.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].furniture, knob);
  // The block's offset (0, 100, 0) plus the knob's own (10, 0, 0).
  EXPECT_EQ(items[0].world.origin, (Point{10, 100, 0}));
  EXPECT_EQ(items[1].furniture.name, "Loose");
  EXPECT_EQ(items[2].furniture.id, 7u);
  EXPECT_EQ(holes_to_world(items[0]), (std::vector<Hole>{{{10, 100, 0}, {0, 0, -1}, 4, 20}}));
}

TEST(DrillHardwareHoles, HolesGoIntoTheTouchedPartsAndStraysAreCounted) {
  Project p;
  p.objects = {Object{Furniture{.id = 3,
                                .name = "Handle",
                                .frame = Frame{{100, 300, 16.5}},
                                .holes = {Hole{{0, 0, 0}, {0, 0, -1}, 4, 20}, Hole{{0, 128, 0}, {0, 0, -1}, 4, 20},
                                          Hole{{0, 0, 900}, {0, 0, -1}, 4, 20}}}}};
  std::vector<BuiltPart> parts = one_board();
  parts[0].holes = {Hole{{1, 1, 0}, {0, 0, 1}, 8, 10}};
  const auto stray = drill_hardware_holes(p, parts);
  // The third hole starts at z = 16.5 + 900, far outside the board, so one of the handle's three
  // is stray.
  EXPECT_EQ(stray, (std::vector<StrayRow>{{"Handle", 1}}));
  ASSERT_EQ(parts[0].holes.size(), 3u);  // the part's own hole stays first
  EXPECT_EQ(parts[0].holes[1].pos[1], 300);
  EXPECT_EQ(parts[0].holes[2].pos[1], 428);
  // The handle sits 0.5 in front of the face, which is taken off the depth of 20.
  EXPECT_EQ(parts[0].holes[1].depth, 19.5);
}

TEST(LegMesh, ThreeCylinders) {
  const auto mesh = leg_mesh(30);
  // 64 triangles per cylinder, so the second starts at index 64 and the third at 128.
  ASSERT_EQ(mesh.size(), 192u);
  // Sector 0 of each cylinder: its side triangle runs from the bottom up to its top.
  EXPECT_EQ(mesh[0][0], (MeshPoint{25, 0, 0}));
  EXPECT_EQ(mesh[0][1], (MeshPoint{25, 10, 0}));
  EXPECT_EQ(mesh[64][0], (MeshPoint{16, 10, 0}));
  EXPECT_EQ(mesh[64][1], (MeshPoint{16, 20, 0}));
  EXPECT_EQ(mesh[128][0], (MeshPoint{30, 20, 0}));
  EXPECT_EQ(mesh[128][1], (MeshPoint{30, 30, 0}));
  EXPECT_EQ(mesh[2][0], (MeshPoint{0, 0, 0}));  // the foot's bottom cap
  EXPECT_EQ(mesh[3][0], (MeshPoint{0, 10, 0}));  // its top cap
}

}  // namespace
}  // namespace velk
