/*
 * Checks the corner unit's panels by name, order, origin and size, and its refusals by their full
 * text. The tests start from one valid unit and change a few fields, then go through expand when
 * the unit must build or through refusal when it must not. Expected numbers are worked out for a
 * 16 mm board, so they depend on the materials in board_project.
 */
#include "core/parts/units/corner_unit.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/parts/testing/unit_project.h"

namespace velk {
namespace {

using test::board_project;
using test::find_part;
using test::part_names;

// This base gives a clear height of 720 - 100 - 32 = 588 and clear wings of 884, the figures
// behind most expectations below.
Corner corner_unit() {
  return Corner{.id = 3, .name = "Corner", .width_x = 900, .width_z = 900, .height = 720, .depth = 560,
                .material = "Board 16", .plinth = 100};
}

std::vector<BuiltPart> expand(const Corner& corner) {
  std::vector<BuiltPart> parts;
  auto built = expand_corner_unit(board_project(), corner, parts);
  // The error is read only when the expectation fails, since the streamed text is not evaluated on
  // success.
  EXPECT_TRUE(built) << built.error();
  return parts;
}

// Also checks that a failed unit leaves the list empty. An unexpected success returns "built", so
// the text comparison in the caller fails with a readable value.
std::string refusal(const Corner& corner) {
  std::vector<BuiltPart> parts;
  auto built = expand_corner_unit(board_project(), corner, parts);
  EXPECT_TRUE(parts.empty());
  return built ? std::string("built") : built.error();
}

TEST(CornerUnit, BuildsBothWingsAroundTheL) {
  Corner corner = corner_unit();
  // A nonzero z shows that the unit's position is added: wing X starts at z 100, and its back at
  // 96, which is 4 mm behind it.
  corner.position = {0, 0, 100};
  corner.edge = "PVC 2";
  corner.back = "HDF 4";
  corner.doors = true;
  corner.shelves = {300};
  const std::vector<BuiltPart> parts = expand(corner);
  EXPECT_EQ(part_names(parts),
            (std::vector<std::string>{"Wing X side", "Wing Z side", "Corner bottom", "Corner top", "Corner shelf",
                                      "Plinth", "Plinth", "Back panel", "Back panel", "Door", "Door"}));
  struct Want { Point origin, size; };
  // Rows follow the order of the names above. The shelf's y is 100 + 16 + 300 = 416, and the first
  // door's x is 560 + 16 + 2 = 578, the wing Z door's thickness plus one gap past the depth.
  const Want wants[] = {
      {{884, 0, 100}, {16, 720, 560}},   {{0, 0, 984}, {560, 720, 16}},     {{0, 100, 100}, {884, 16, 884}},
      {{0, 704, 100}, {884, 16, 884}},   {{0, 416, 100}, {884, 16, 884}},   {{544, 0, 644}, {340, 100, 16}},
      {{544, 0, 660}, {16, 100, 324}},   {{0, 100, 96}, {900, 620, 4}},     {{-4, 100, 100}, {4, 620, 900}},
      {{578, 102, 660}, {320, 616, 16}}, {{560, 102, 662}, {16, 616, 336}},
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].box_origin, wants[i].origin) << parts[i].name << " " << i;
    EXPECT_EQ(parts[i].box_size, wants[i].size) << parts[i].name << " " << i;
    EXPECT_EQ(parts[i].object, 3u);
  }
  // Index 2 is the bottom: an L of six segments, with banding on two of them.
  const BuiltPart& bottom = parts[2];
  EXPECT_EQ(bottom.segs.size(), 6u);
  ASSERT_EQ(bottom.edges.size(), 2u);
  EXPECT_EQ(bottom.edges[0].segment, 3u);
  EXPECT_EQ(bottom.edges[1].segment, 4u);
  EXPECT_EQ(parts[7].kind, Kind::Back);
  EXPECT_EQ(parts[9].kind, Kind::Door);
  EXPECT_EQ(parts[9].edges.size(), 4u);
}

// Zero is a valid plinth: the size check accepts it, while the strips are made only for a height
// above zero.
TEST(CornerUnit, WithoutPlinthTheBottomLiesOnTheFloor) {
  Corner corner = corner_unit();
  corner.plinth = 0;
  const std::vector<BuiltPart> parts = expand(corner);
  EXPECT_FALSE(find_part(parts, "Plinth"));
  EXPECT_EQ(find_part(parts, "Corner bottom")->box_origin[1], 0);
}

// The limit is inclusive: 572 + 16 equals the inside height of 588, and the board starts at 100 +
// 16 + 572 = 688. The refusal list below tries 572.1.
TEST(CornerUnit, ShelfAtTheTopOfTheInsideFits) {
  Corner corner = corner_unit();
  corner.shelves = {572};
  EXPECT_EQ(find_part(expand(corner), "Corner shelf")->box_origin[1], 688);
}

TEST(CornerUnit, RefusesWhatDoesNotFit) {
  struct Case { void (*edit)(Corner&); std::string want; };
  // The texts also fix which check speaks first: a NaN depth is caught by the wing comparison, an
  // infinite height only by the later finite check. Width 670 leaves 654, less than the 660
  // needed. With door_gap 170 the wing Z door comes to 900 - 560 - 340 = 0, and a zero width is
  // refused.
  const Case cases[] = {
      {[](Corner& c) { c.material = "Oak"; }, "no material “Oak”"},
      {[](Corner& c) { c.edge = "ABS"; }, "no edge banding “ABS”"},
      {[](Corner& c) { c.width_z = 60; },
       "size 60×720×560: this looks like centimetres or metres; sizes are millimetres (a 60 cm unit is 600)"},
      {[](Corner& c) { c.width_x = 670; },
       "the wings 670×900 must be at least 100 mm more than depth 560 plus the board; inner height 588 mm"},
      {[](Corner& c) { c.height = 130; },
       "the wings 900×900 must be at least 100 mm more than depth 560 plus the board; inner height -2 mm"},
      {[](Corner& c) { c.depth = std::numeric_limits<double>::quiet_NaN(); },
       "the wings 900×900 must be at least 100 mm more than depth NaN plus the board; inner height 588 mm"},
      {[](Corner& c) { c.shelves = {572.1}; }, "a shelf at 572.1 mm does not fit (inside is 588 mm)"},
      {[](Corner& c) { c.shelves = {-1}; }, "a shelf at -1 mm does not fit (inside is 588 mm)"},
      {[](Corner& c) { c.shelves = {std::numeric_limits<double>::quiet_NaN()}; },
       "a shelf at NaN mm does not fit (inside is 588 mm)"},
      {[](Corner& c) { c.back = "Glass"; }, "no material “Glass”"},
      {[](Corner& c) { c.doors = true, c.door_material = "Glass"; }, "no material “Glass”"},
      {[](Corner& c) { c.doors = true, c.door_edge = "ABS"; }, "no edge banding “ABS”"},
      {[](Corner& c) { c.doors = true, c.width_x = 1500, c.door_gap = 170; }, "the doors do not fit"},
      {[](Corner& c) { c.doors = true, c.door_gap = std::numeric_limits<double>::quiet_NaN(); },
       "door_gap is not a finite number: NaN"},
      {[](Corner& c) { c.position[1] = std::numeric_limits<double>::infinity(); }, "position y is not a finite number: inf"},
      {[](Corner& c) { c.width_z = std::numeric_limits<double>::infinity(); }, "width_z is not a finite number: inf"},
      {[](Corner& c) { c.height = std::numeric_limits<double>::infinity(); }, "height is not a finite number: inf"},
      {[](Corner& c) { c.shelves.assign(1001, 0); }, "too many shelves: 1001 (at most 1000)"},
  };
  for (const Case& c : cases) {
    // A fresh unit for each case keeps one edit from leaking into the next.
    Corner corner = corner_unit();
    c.edit(corner);
    EXPECT_EQ(refusal(corner), "corner unit 3 “Corner”: " + c.want);
  }
}

}  // namespace
}  // namespace velk
