/*
 * Checks the drawer rules with whole cabinets and exact numbers. Most cases start from
 * cabinet_with_drawers, change the measures under test and compare either the planned boxes or the
 * full error text. The sizes are whole or half millimetres where results are compared, so doubles
 * can be tested for equality. Changing a clearance, a rounding rule or the wording of a message in
 * the planner therefore shows up here.
 */
#include "core/parts/drawers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velk {
namespace {

constexpr double board_thickness = 16;  // carcass thickness a

// 600 × 720 × 560 base cabinet on a 100 plinth, 2 mm gaps, no doors, no back.
Cabinet cabinet_with_drawers(std::vector<double> drawers, Runners runners = Runners::Ball) {
  // The door gap is not set, so the expected positions rest on the default of 2: the first front
  // starts at 100 + 2 = 102.
  Cabinet c;
  c.id = 4;
  c.name = "Base";
  c.width = 600;
  c.height = 720;
  c.depth = 560;
  c.plinth = 100;
  c.drawers = std::move(drawers);
  c.runners = runners;
  return c;
}

// Keeps the order of the boxes, so a test can compare the whole stack, bottom first, in one step.
std::vector<double> front_heights_of(const std::vector<DrawerBox>& boxes) {
  std::vector<double> out;
  for (const DrawerBox& b : boxes) out.push_back(b.front_height);
  return out;
}

// In the second case 616 - 4 - 200 leaves 412, an even 206 each. In the third 351 is left: the
// share is rounded down to 175 and the last automatic front gets 176. The case without automatic
// fronts has a total of 0, which shows that the total is not read then.
TEST(DrawerFrontHeights, SharesTheRestAmongAutomaticFronts) {
  struct Case {
    std::vector<double> heights;
    double total, gaps;
    std::vector<double> want;
  };
  const Case cases[] = {
      {{0, 0, 0}, 614, 4, {203, 203, 204}},
      {{0, 200, 0}, 616, 4, {206, 200, 206}},
      {{0, 150, 0}, 501, 0, {175, 150, 176}},  // the rest of the division goes to the last automatic one
      {{150, 0, 150}, 500, 2, {150, 198, 150}},
      {{150, 200}, 0, 0, {150, 200}},  // nothing automatic: unchanged
      {{}, 500, 0, {}},
  };
  for (const Case& c : cases) {
    auto got = drawer_front_heights(c.heights, c.total, c.gaps);
    // Stops the test before the result is dereferenced, and prints the planner's reason.
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, c.want);
  }
}

// The first case would leave 610 mm for its automatic front, so the sign check alone refuses it.
// The second has no automatic front and shows that the sign is checked before the early return.
// 399.4 - 300 leaves 99.4, which rounds down to 99 and misses the minimum. A NaN total must fail
// as well, not slip through the comparison.
TEST(DrawerFrontHeights, RefusesNegativeAndTooSmallFronts) {
  struct Case {
    std::vector<double> heights;
    double total, gaps;
    std::string want;
  };
  const Case cases[] = {
      {{0, -10}, 600, 0, "drawer front heights cannot be negative"},
      {{100, -1}, 600, 0, "drawer front heights cannot be negative"},
      {{0, 0}, 200, 2, "auto drawer fronts: 198 mm left for 2 of them, at least 100 mm each is needed"},
      {{0, 300}, 399.4, 0, "auto drawer fronts: 99 mm left for 1 of them, at least 100 mm each is needed"},
      {{0}, std::nan(""), 0, "auto drawer fronts: NaN mm left for 1 of them, at least 100 mm each is needed"},
  };
  for (const Case& c : cases) {
    auto got = drawer_front_heights(c.heights, c.total, c.gaps);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), c.want);
  }
}

// This cabinet has a single section, so index 9 would be refused if the empty list did not return
// first.
TEST(CheckDrawers, NoDrawersNoBoxes) {
  Cabinet c = cabinet_with_drawers({});
  c.drawer_section = 9;  // not even looked at
  auto boxes = check_drawers(c, board_thickness, board_thickness, 0);
  ASSERT_TRUE(boxes);
  EXPECT_TRUE(boxes->empty());
}

// An inner depth of 560 gives 550 mm runners, so the box starts 10 mm from the back. The section
// is 384 wide and loses 13 mm per side, which gives 429 for box_x and 358 for the width. The front
// reaches from 408 to 808, the middles of both partitions, less a gap at each end. The runner sits
// 17.5 below the box's 135.
TEST(CheckDrawers, LaysOutABallRunnerDrawerInAMiddleSection) {
  Cabinet c = cabinet_with_drawers({150});
  c.width = 1200;
  c.partitions = {800, 400};  // unsorted: sections 16-400, 416-800, 816-1184
  c.drawer_section = 1;
  auto boxes = check_drawers(c, board_thickness, board_thickness, 0);
  ASSERT_TRUE(boxes) << boxes.error();
  ASSERT_EQ(boxes->size(), 1u);
  const DrawerBox want{
      .front_x = 410,  // middle of the partition on its left, plus the gap
      .front_y = 102,
      .front_width = 396,
      .front_height = 150,
      .section_x = 416,
      .section_end = 800,
      .box_x = 429,
      .box_y = 135,  // the floor b + 3 + a + plinth is above the front's bottom + 20
      .box_z = 10,
      .box_width = 358,
      .box_height = 97,  // 150 - 40 - (135 - 122)
      .box_depth = 550,
      .runner_y = 117.5,
      .side_height = 0,
  };
  // Compares the whole struct, so a field added to DrawerBox with a value other than its default
  // must be listed above too.
  EXPECT_EQ(boxes->front(), want);
}

TEST(CheckDrawers, OuterSectionsTakeTheCabinetEdges) {
  Cabinet c = cabinet_with_drawers({200, 200});
  c.width = 1000;
  c.partitions = {500};
  for (Count section : {Count{0}, Count{1}}) {
    c.drawer_section = section;
    auto boxes = check_drawers(c, board_thickness, board_thickness, 0);
    ASSERT_TRUE(boxes) << boxes.error();
    // The second drawer is used so that the stacking is tested as well: 102 + 200 + 2 = 304.
    const DrawerBox& d = boxes->at(1);
    EXPECT_EQ(d.front_y, 304);
    if (section == 0) {
      EXPECT_EQ(d.front_x, 2);
      EXPECT_EQ(d.front_width, 504);  // to the middle of the partition, less two gaps
    } else {
      // The section starts at 516, but its front starts half a board earlier, at 508, plus the
      // gap. It runs to the cabinet edge at 1000: 492 less two gaps is 488.
      EXPECT_EQ(d.front_x, 510);
      EXPECT_EQ(d.front_width, 488);
    }
  }
}

// Ball takes a set depth of 320 although it is no multiple of 50. The second system's box is 10 mm
// shorter than its runner: a depth of 420 gives a 400 runner and a 390 box, and 900 would compute
// 850 before the cap. The last system's box is 480 deep whatever the runner length says.
TEST(CheckDrawers, RunnerLengthsBySystem) {
  struct Case {
    Runners runners;
    double depth;
    std::optional<double> drawer_depth;
    double want_box_depth;
  };
  const Case cases[] = {
      {Runners::Ball, 560, {}, 550},
      {Runners::Ball, 560, 320, 320},
      {Runners::BlumTandem550h, 560, {}, 540},
      {Runners::BlumTandem550h, 900, {}, 540},  // capped at 550 runners
      {Runners::BlumTandem550h, 560, 450, 440},
      {Runners::BlumTandem550h, 420, {}, 390},
      {Runners::HettichAtira, 560, {}, 480},
  };
  for (const Case& c : cases) {
    Cabinet cab = cabinet_with_drawers({300}, c.runners);
    cab.depth = c.depth;
    cab.drawer_depth = c.drawer_depth;
    auto boxes = check_drawers(cab, board_thickness, board_thickness, 0);
    ASSERT_TRUE(boxes) << boxes.error();
    EXPECT_EQ(boxes->front().box_depth, c.want_box_depth) << c.depth;
    EXPECT_EQ(boxes->front().box_z, c.depth - c.want_box_depth);
  }
}

// The first three cases miss the range from below, the 50 mm step and the range from above. The
// 470 and 490 cases reach the same 470 mm of inner depth, once directly and once through the 20 mm
// lost at the back, so the check must use the inner depth and not the cabinet's.
TEST(CheckDrawers, RefusesRunnersOutsideTheirRange) {
  struct Case {
    Runners runners;
    double depth;
    std::optional<double> drawer_depth;
    double c;
    std::string want;
  };
  const Case cases[] = {
      {Runners::BlumTandem550h, 300, {}, 0, "Blum TANDEM 550H runners are 300 to 550 mm long by 50 mm, not 250 mm"},
      {Runners::BlumTandem550h, 560, 420, 0, "Blum TANDEM 550H runners are 300 to 550 mm long by 50 mm, not 420 mm"},
      {Runners::BlumTandem550h, 700, 600, 0, "Blum TANDEM 550H runners are 300 to 550 mm long by 50 mm, not 600 mm"},
      {Runners::HettichAtira, 560, 450, 0, "Hettich InnoTech Atira: only NL 470 is in the fittings library, not 450 mm"},
      {Runners::HettichAtira, 470, {}, 0, "Hettich InnoTech Atira NL 470 needs 480 mm of inner depth, there is 470 mm"},
      {Runners::HettichAtira, 490, {}, 20, "Hettich InnoTech Atira NL 470 needs 480 mm of inner depth, there is 470 mm"},
      {Runners::HettichAtira, std::nan(""), {}, 0,
       "Hettich InnoTech Atira NL 470 needs 480 mm of inner depth, there is NaN mm"},
  };
  for (const Case& c : cases) {
    Cabinet cab = cabinet_with_drawers({300}, c.runners);
    cab.depth = c.depth;
    cab.drawer_depth = c.drawer_depth;
    auto boxes = check_drawers(cab, board_thickness, board_thickness, c.c);
    ASSERT_FALSE(boxes) << c.want;
    EXPECT_EQ(boxes.error(), c.want);
  }
}

// The fronts share 720 - 100 - 4 = 616. With two gaps and the fixed 200 taken off, 412 is left,
// 206 for each automatic front. The top one ends at 512 + 206 = 718, one gap below the cabinet's
// top.
TEST(CheckDrawers, AutomaticFrontsFillACabinetWithoutDoors) {
  auto boxes = check_drawers(cabinet_with_drawers({0, 200, 0}), board_thickness, board_thickness, 0);
  ASSERT_TRUE(boxes) << boxes.error();
  EXPECT_EQ(front_heights_of(*boxes), (std::vector<double>{206, 200, 206}));
  EXPECT_EQ(boxes->at(1).front_y, 310);
  EXPECT_EQ(boxes->at(2).front_y, 512);

  // Two millimetres less leave 610 for three fronts, which does not divide evenly, so the last one
  // is 204.
  Cabinet lower = cabinet_with_drawers({0, 0, 0});
  lower.height = 718;
  boxes = check_drawers(lower, board_thickness, board_thickness, 0);
  ASSERT_TRUE(boxes) << boxes.error();
  EXPECT_EQ(front_heights_of(*boxes), (std::vector<double>{203, 203, 204}));

  Cabinet with_door = cabinet_with_drawers({0, 200});
  with_door.doors = 1;
  boxes = check_drawers(with_door, board_thickness, board_thickness, 0);
  ASSERT_FALSE(boxes);
  EXPECT_EQ(boxes.error(), "auto drawer fronts (height 0) fill a cabinet without doors; with doors give the heights");

  // 616 - 2 - 520 leaves 94, under the 100 mm minimum.
  Cabinet crowded = cabinet_with_drawers({0, 520});
  boxes = check_drawers(crowded, board_thickness, board_thickness, 0);
  ASSERT_FALSE(boxes);
  EXPECT_EQ(boxes.error(), "auto drawer fronts: 94 mm left for 1 of them, at least 100 mm each is needed");
}

// The first drawer's box is lifted 13 mm by the floor, hence 200 - 40 - 13 = 147. The second
// drawer lies above the floor and keeps 90 - 40 = 50, under the 60 needed. A cabinet 90 wide
// leaves a box of 58 - 26 = 32, exactly two boards, and the comparison is strict. One bad drawer
// refuses the list even when the one below it is fine.
TEST(CheckDrawers, RefusesBoxesThatCannotBeBuilt) {
  struct Case {
    std::vector<double> drawers;
    double width;
    std::optional<double> drawer_depth;
    std::string want;
  };
  const Case cases[] = {
      {{200, 90}, 600, {},
       "drawer 2 (front 90 mm, box 542×50×550) cannot be built: a front ≥ 100 mm and depth ≥ 250 mm are required"},
      {{200}, 600, 240,
       "drawer 1 (front 200 mm, box 542×147×240) cannot be built: a front ≥ 100 mm and depth ≥ 250 mm are required"},
      {{200}, 600, 600,  // longer than the inner depth
       "drawer 1 (front 200 mm, box 542×147×600) cannot be built: a front ≥ 100 mm and depth ≥ 250 mm are required"},
      {{200}, 90, {},  // box no wider than two boards
       "drawer 1 (front 200 mm, box 32×147×550) cannot be built: a front ≥ 100 mm and depth ≥ 250 mm are required"},
      {{200.4, std::nan("")}, 600, {},
       "drawer 2 (front NaN mm, box 542×NaN×550) cannot be built: a front ≥ 100 mm and depth ≥ 250 mm are required"},
  };
  for (const Case& c : cases) {
    Cabinet cab = cabinet_with_drawers(c.drawers);
    cab.width = c.width;
    cab.drawer_depth = c.drawer_depth;
    auto boxes = check_drawers(cab, board_thickness, board_thickness, 0);
    ASSERT_FALSE(boxes) << c.want;
    EXPECT_EQ(boxes.error(), c.want);
  }
}

// Infinity satisfies the minimum sizes, so these cases get past the fitting functions and must be
// stopped by check_drawer_finite. The infinite width is tried with the system whose fitting
// function reads no width.
TEST(CheckDrawers, RefusesSizesThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> drawers;
    Runners runners;
    double width;
    std::string want;
  };
  const Case cases[] = {
      {{200, inf}, Runners::Ball, 600, "drawer 2 (front inf mm): a size is not a finite number"},
      {{inf}, Runners::HettichAtira, 600, "drawer 1 (front inf mm): a size is not a finite number"},
      {{200}, Runners::HettichAtira, inf, "drawer 1 (front 200 mm): a size is not a finite number"},
  };
  for (const Case& c : cases) {
    Cabinet cab = cabinet_with_drawers(c.drawers, c.runners);
    cab.width = c.width;
    auto boxes = check_drawers(cab, board_thickness, board_thickness, 0);
    ASSERT_FALSE(boxes) << c.want;
    EXPECT_EQ(boxes.error(), c.want);
  }
}

// One partition makes sections 0 and 1, so 2 is the first index out of range.
TEST(CheckDrawers, RefusesAMissingSection) {
  Cabinet c = cabinet_with_drawers({200});
  c.partitions = {300};
  c.drawer_section = 2;
  auto boxes = check_drawers(c, board_thickness, board_thickness, 0);
  ASSERT_FALSE(boxes);
  EXPECT_EQ(boxes.error(), "drawers: no section 2 (there are 2)");
}

// The rooms come to 75.5, 135.5, 145.5 and 195.5. A front of 180 therefore falls short of the 144
// side by 8.5 mm and drops to the 70 one. The box height is the row's own height plus the 16 mm
// board, so the 70 side gives 65.5 + 16 = 81.5.
TEST(CheckDrawers, AtiraTakesTheTallestSideThatFits) {
  struct Row {
    double front, want_side, want_box_height;
  };
  // room for the side: y + h - max(y, a + plinth) - 16.5 - a, with y = 104
  const Row rows[] = {{120, 70, 81.5}, {180, 70, 81.5}, {190, 144, 160}, {240, 176, 192}};
  for (const Row& r : rows) {
    Cabinet cab = cabinet_with_drawers({r.front}, Runners::HettichAtira);
    cab.door_gap = 4;  // front at y = 104
    auto boxes = check_drawers(cab, board_thickness, board_thickness, 0);
    ASSERT_TRUE(boxes) << boxes.error();
    const DrawerBox& d = boxes->front();
    EXPECT_EQ(d.side_height, r.want_side) << r.front;
    EXPECT_EQ(d.box_height, r.want_box_height) << r.front;
    // The front starts at 104, below the 116 where the bottom board ends, so the box is measured
    // from 116: 116 + 16.5 = 132.5.
    EXPECT_EQ(d.box_y, 132.5);
    EXPECT_EQ(d.runner_y, 116);
    EXPECT_EQ(d.box_x, 16 + 38.5);
    EXPECT_EQ(d.box_width, 568 - 77);
  }

  // A 90 mm front leaves 45.5 of room, less than the 65.5 of the lowest side.
  Cabinet low = cabinet_with_drawers({90}, Runners::HettichAtira);
  low.door_gap = 4;
  auto boxes = check_drawers(low, board_thickness, board_thickness, 0);
  ASSERT_FALSE(boxes);
  EXPECT_EQ(boxes.error(), "drawer 1: a 90 mm front is too low for a Hettich InnoTech Atira box (70 mm sides)");
}

TEST(CabinetDrawerBoxes, WorksOutTheBackAndNeverFails) {
  const std::vector<Material> materials{{.name = "Chipboard 16", .thickness = 16}, {.name = "HDF", .thickness = 3}};
  Cabinet c = cabinet_with_drawers({200});
  c.back = "HDF";
  c.back_groove = BackGroove{};  // offset 16, width 3 + 1: 20 mm lost at the back
  auto [boxes, b] = cabinet_drawer_boxes(materials, c, board_thickness);
  EXPECT_EQ(b, 3);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].box_depth, 500);        // inner depth 540
  // The floor of 122 just meets 102 + 20, so the box is not lifted and loses no height.
  EXPECT_EQ(boxes[0].box_height, 200 - 40);  // floor 3 + 3 + 16 + 100 below the front + 20

  // An unknown back name falls back to the board thickness, and the explicit groove width replaces
  // the one derived from the back.
  c.back = "Missing";
  c.back_groove->width = 40;  // 56 lost at the back: inner 504, runners 450
  auto [boxes2, b2] = cabinet_drawer_boxes(materials, c, board_thickness);
  EXPECT_EQ(b2, board_thickness);
  ASSERT_EQ(boxes2.size(), 1u);
  EXPECT_EQ(boxes2[0].box_depth, 450);

  // A 50 mm front cannot hold a box, yet the call still returns the back thickness beside the
  // empty list.
  c.drawers = {50};
  auto [none, b3] = cabinet_drawer_boxes(materials, c, board_thickness);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(b3, board_thickness);
}

}  // namespace
}  // namespace velk
