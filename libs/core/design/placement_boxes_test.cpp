/*
 * Checks the box lists against coordinates worked out by hand. Path runs are tested alone; one
 * small scene of parts, a cabinet and moldings then serves both the object and the obstacle tests,
 * so a change to the scene shifts the expected counts in both. Parts are filled in directly
 * instead of being expanded from the project, which keeps the results independent of how cabinets
 * are built.
 */
#include "core/design/placement_boxes.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"

namespace velk {
namespace {

BuiltPart part(Id object, Id panel, Point origin, Point size) {
  BuiltPart p;
  p.object = object;
  p.panel = panel;
  p.box_origin = origin;
  p.box_size = size;
  return p;
}

Box box(Point lo, Point hi) { return Box{lo, hi}; }

TEST(PathSegments, TheBodyLiesLeftOfTheWalk) {
  struct Case {
    std::vector<Point> path;
    Pair size;
    std::vector<Box> want;
  };
  // Walking toward +x at z 0 with depth 40 fills z -40 to 0; walking back fills z 0 to 40. A run
  // between two equal points still gives a box, flat in x and z, while a single point gives none.
  const std::vector<Case> cases = {
      {{{0, 2100, 0}, {1000, 2100, 0}}, {60, 40}, {box({0, 2100, -40}, {1000, 2160, 0})}},
      {{{1000, 0, 0}, {0, 0, 0}}, {60, 40}, {box({0, 0, 0}, {1000, 60, 40})}},
      {{{5, 10, 7}, {5, 10, 7}}, {60, 40}, {box({5, 10, 7}, {5, 70, 7})}},
      {{{0, 0, 0}}, {60, 40}, {}},
      // Two runs, the second climbing: it keeps its first point's height.
      {{{0, 0, 0}, {0, 0, 500}, {0, 300, 800}},
       {10, 20},
       {box({0, 0, 0}, {20, 10, 500}), box({0, 0, 500}, {20, 10, 800})}},
  };
  for (const Case& c : cases) EXPECT_EQ(path_segments(c.path, c.size), c.want) << c.path.size();
}

// Cabinet 1 on legs (carcass from y 100), block 2 holding panel 3 and block 4 with panel 5,
// panel 6 alone, molding 7.
struct Scene {
  Project project;
  std::vector<BuiltPart> parts;
};

// Ids 1 and 7 must match the cabinet and the molding in the project, since the lookups go by id.
// The first part of cabinet 1 starts at y 100, which leaves the gap that the space under the legs
// fills.
Scene scene() {
  Scene s;
  s.project.cabinets = {test::sample_cabinet(1)};
  s.project.moldings = {Molding{.id = 7, .path = {{0, 2000, 0}, {500, 2000, 0}}, .size = {50, 30}}};
  s.parts = {part(1, 0, {0, 100, 0}, {600, 16, 560}), part(1, 0, {0, 116, 0}, {16, 604, 560}),
             part(2, 3, {1000, 0, 0}, {600, 400, 16}), part(2, 5, {1000, 0, 100}, {600, 400, 16}),
             part(6, 6, {2000, 0, 0}, {16, 720, 560})};
  return s;
}

TEST(ObjectBoxes, ByOwnerOrPanelWithTheSpaceUnderLegsAndMoldingRuns) {
  const Scene s = scene();
  EXPECT_EQ(object_part_boxes(s.parts, 1), (std::vector<Box>{box({0, 100, 0}, {600, 116, 560}),
                                                               box({0, 116, 0}, {16, 720, 560})}));
  EXPECT_EQ(object_part_boxes(s.parts, 2).size(), 2u);
  EXPECT_EQ(object_part_boxes(s.parts, 5), (std::vector<Box>{box({1000, 0, 100}, {1600, 400, 116})}));
  // No part names 4 as its owner or panel, so the nested block has no boxes under its own id.
  EXPECT_TRUE(object_part_boxes(s.parts, 4).empty());
  // Cabinet 1's parts have panel 0, and asking for id 0 must not pick them up.
  EXPECT_TRUE(object_part_boxes(s.parts, 0).empty());
  const std::vector<Box> cabinet = object_boxes(s.project, s.parts, 1);
  ASSERT_EQ(cabinet.size(), 3u);
  // The added space comes after the two part boxes and takes their joint outline in x and z, 600
  // by 560.
  EXPECT_EQ(cabinet[2], box({0, 0, 0}, {600, 100, 560}));
  EXPECT_EQ(object_boxes(s.project, s.parts, 7), (std::vector<Box>{box({0, 2000, -30}, {500, 2050, 0})}));
  // Id 99 belongs to nothing and adds no box, without an error.
  const std::vector<Id> selection{6, 7, 99};
  EXPECT_EQ(selection_boxes(s.project, s.parts, selection),
            (std::vector<Box>{box({2000, 0, 0}, {2016, 720, 560}), box({0, 2000, -30}, {500, 2050, 0})}));
}

TEST(ObstacleBoxes, EverythingOutsideTheSelection) {
  Scene s = scene();
  s.project.moldings.push_back(Molding{.id = 8, .path = {{0, 0, 0}}, .size = {50, 30}});
  // One panel of a block leaves the block's other panel in the way; the block leaves neither.
  const std::vector<Id> one_panel{3};
  // Five parts less the one of panel 3.
  EXPECT_EQ(obstacle_part_boxes(s.parts, one_panel).size(), 4u);
  const std::vector<Id> whole_block{2, 1};
  // Owner 2 takes out both of its panels and owner 1 both cabinet parts, so only part 6 is left.
  EXPECT_EQ(obstacle_part_boxes(s.parts, whole_block), (std::vector<Box>{box({2000, 0, 0}, {2016, 720, 560})}));
  // A one-point molding has no boxes and stops nothing.
  EXPECT_EQ(obstacle_molding_boxes(s.project.moldings, one_panel).size(), 1u);
  const std::vector<Id> molding{7};
  EXPECT_TRUE(obstacle_molding_boxes(s.project.moldings, molding).empty());
}

// The expected boxes come from room_item_box itself, so this covers the count and the order, not
// the geometry of an item.
TEST(RoomItemBoxes, OneBoxPerItemAndNoneWithoutARoom) {
  EXPECT_TRUE(room_item_boxes(std::nullopt).empty());
  Room room{.width = 3000, .depth = 2000};
  room.items = {Item{.kind = ItemKind::Pipe, .wall = Side::Back, .at = 100, .width = 50, .height = 2700, .depth = 50},
                Item{.kind = ItemKind::Window, .wall = Side::Left, .at = 500, .width = 1200, .height = 1400,
                     .bottom = 850, .depth = 50}};
  const std::vector<Box> boxes = room_item_boxes(room);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], room_item_box(room, room.items[0]));
  EXPECT_EQ(boxes[1], room_item_box(room, room.items[1]));
}

}  // namespace
}  // namespace velk
