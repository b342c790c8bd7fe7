/*
 * Expands whole cabinets and compares the finished parts, box by box in millimetres, or the full
 * text of a refusal. Each test starts from base_cabinet and changes a few fields, then looks parts
 * up by name, with an index where several share one. The expected numbers rest on its 600×720×560
 * mm size, 100 mm plinth, 16 mm board and 2 mm gaps, so changing that helper shifts them
 * throughout. The last two tests cover the expansion as a whole: turning the cabinet, and leaving
 * the list alone on failure.
 */
#include "core/parts/units/cabinet.h"

#include <gtest/gtest.h>

#include "core/parts/testing/unit_project.h"

namespace velk {
namespace {

using test::base_cabinet;
using test::expand;
using test::refusal;
using test::board_project;
using test::find_part;
using test::part_names;

TEST(CabinetFronts, OneDoorFillsTheFrontWithItsGaps) {
  Cabinet cab = base_cabinet();
  cab.doors = 1;
  cab.door_edge = "PVC 2";
  const std::vector<BuiltPart> parts = expand(cab);
  const BuiltPart* door = find_part(parts, "Door");
  ASSERT_TRUE(door);
  EXPECT_EQ(door->kind, Kind::Door);
  EXPECT_EQ(door->texture, Texture::Vertical);
  // The door starts one gap in from the side and one above the plinth. Its height is 720 - 102 - 2
  // = 616, and z = 560 puts it right in front of the carcass.
  EXPECT_EQ(door->box_origin, (Point{2, 102, 560}));
  EXPECT_EQ(door->box_size, (Point{596, 616, 16}));
  EXPECT_EQ(door->edges.size(), 4u);
  EXPECT_TRUE(find_part(parts, "Left side")->edges.empty());  // the door banding is the doors' own
}

TEST(CabinetFronts, DoorsStartAboveTheDrawers) {
  Cabinet cab = base_cabinet();
  cab.plinth = 0;
  cab.drawers = {150, 150};
  cab.doors = 2;
  const std::vector<BuiltPart> parts = expand(cab);
  // Each front starts a gap above the one below: 2, then 2 + 150 + 2 = 154. The doors follow at
  // 154 + 150 + 2 = 306 and keep 720 - 306 - 2 = 412 mm of height.
  EXPECT_EQ(find_part(parts, "Drawer front", 0)->box_origin[1], 2);
  EXPECT_EQ(find_part(parts, "Drawer front", 1)->box_origin[1], 154);
  EXPECT_EQ(find_part(parts, "Drawer front", 0)->kind, Kind::Drawer);
  const BuiltPart* left = find_part(parts, "Door", 0);
  const BuiltPart* right = find_part(parts, "Door", 1);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->box_origin, (Point{2, 306, 560}));
  EXPECT_EQ(right->box_origin, (Point{301, 306, 560}));
  EXPECT_EQ(left->box_size, (Point{297, 412, 16}));
  // Ball-runner box without a back: its bottom is carcass board hanging under the box.
  const BuiltPart* side = find_part(parts, "Drawer side");
  const BuiltPart* bottom = find_part(parts, "Drawer bottom");
  ASSERT_TRUE(side && bottom);
  EXPECT_EQ(bottom->material, "Board 16");
  EXPECT_EQ(bottom->box_origin[1], side->box_origin[1] - 16);
  EXPECT_EQ(bottom->box_origin[0], side->box_origin[0]);
  EXPECT_TRUE(find_part(parts, "Drawer front wall"));
}

TEST(CabinetFronts, DrawerBoxPartsByRunners) {
  Cabinet cab = base_cabinet();
  cab.drawers = {200};
  cab.back = "HDF 4";
  const std::vector<std::string> ball{"Drawer front", "Drawer side", "Drawer side", "Drawer back wall",
                                      "Drawer front wall", "Drawer bottom"};
  std::vector<BuiltPart> parts = expand(cab);
  const std::vector<std::string> names = part_names(parts);
  // With no doors the drawer's parts are the last six in the list, in the order they were pushed,
  // so this also fixes the order of the steps in build_drawer_box.
  EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()), ball);
  EXPECT_EQ(find_part(parts, "Drawer bottom")->material, "HDF 4");

  cab.runners = Runners::BlumTandem550h;
  parts = expand(cab);
  const BuiltPart* side = find_part(parts, "Drawer side");
  const BuiltPart* bottom = find_part(parts, "Drawer bottom");
  ASSERT_TRUE(side && bottom);
  // The Tandem box has no front wall of its own, and its bottom is carcass board although the
  // cabinet has an HDF back.
  EXPECT_FALSE(find_part(parts, "Drawer front wall"));
  EXPECT_EQ(bottom->material, "Board 16");
  EXPECT_EQ(bottom->box_origin[1], side->box_origin[1] + 12);

  cab.runners = Runners::HettichAtira;
  parts = expand(cab);
  EXPECT_FALSE(find_part(parts, "Drawer side"));
  const BuiltPart* wall = find_part(parts, "Drawer back wall");
  ASSERT_TRUE(wall);
  // The section starts behind the 16 mm side and is 600 - 32 = 568 mm wide; the back wall stays 44
  // mm clear at both ends.
  EXPECT_EQ(wall->box_origin[0], 16 + 44);
  EXPECT_EQ(wall->box_size[0], 568 - 88);
}

TEST(CabinetFronts, BlindPanelLeavesTheRestForOneDoor) {
  Cabinet cab = base_cabinet();
  cab.width = 1000;
  cab.doors = 1;
  cab.back = "HDF 4";
  cab.blind = Blind{.side = End::Left};
  const std::vector<BuiltPart> parts = expand(cab);
  const BuiltPart* blind = find_part(parts, "Blind panel");
  ASSERT_TRUE(blind);
  EXPECT_EQ(blind->box_origin, (Point{0, 100, 560}));
  // No width is given, so it is the sum of door board, back, depth and spacer: 16 + 4 + 560 + 39 =
  // 619. The height is 720 less the plinth.
  EXPECT_EQ(blind->box_size, (Point{619, 620, 16}));
  // Blind panel and spacers share Kind::Door with the real door, so filler is what tells them
  // apart.
  EXPECT_TRUE(blind->filler);
  const BuiltPart* near = find_part(parts, "Blind panel spacer", 0);
  const BuiltPart* far = find_part(parts, "Blind panel spacer", 1);
  ASSERT_TRUE(near && far);
  // Back and depth reach 564 mm, and the spacer ends there: 564 - 16 = 548. It stands on the blind
  // panel's face at 560 + 16 = 576.
  EXPECT_EQ(near->box_origin, (Point{548, 100, 576}));
  EXPECT_EQ(far->box_origin, (Point{100, 100, 576}));
  EXPECT_EQ(near->box_size, (Point{16, 620, 39}));
  EXPECT_TRUE(near->filler);
  EXPECT_FALSE(find_part(parts, "Blind panel strip"));
  const BuiltPart* door = find_part(parts, "Door");
  ASSERT_TRUE(door);
  EXPECT_FALSE(door->filler);
  // One gap past the blind panel, 619 + 2. The door then takes 1000 - 619 - 4 = 377 mm.
  EXPECT_EQ(door->box_origin[0], 621);
  EXPECT_EQ(door->box_size[0], 377);
}

TEST(CabinetFronts, BlindOnTheRightWithHangersHasAStrip) {
  Cabinet cab = base_cabinet();
  cab.width = 1000;
  cab.plinth = 0;
  cab.doors = 1;
  cab.hangers = true;
  cab.blind = Blind{.side = End::Right};
  const std::vector<BuiltPart> parts = expand(cab);
  // Width 16 + 0 + 560 + 29 = 605, so the door keeps 395 on the left.
  EXPECT_EQ(find_part(parts, "Blind panel")->box_origin[0], 395);
  // Mirrored from the right: 1000 - 560 = 440, and 1000 - 100 - 16 = 884 for the outer one. The
  // strip fills the lowest 16 mm, so the spacers start at y = 16.
  EXPECT_EQ(find_part(parts, "Blind panel spacer", 0)->box_origin, (Point{440, 16, 576}));
  EXPECT_EQ(find_part(parts, "Blind panel spacer", 1)->box_origin[0], 884);
  const BuiltPart* strip = find_part(parts, "Blind panel strip");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->box_origin, (Point{395, 0, 576}));
  EXPECT_EQ(strip->box_size, (Point{605, 16, 29}));
  EXPECT_TRUE(strip->filler);
  EXPECT_EQ(find_part(parts, "Door")->box_size[0], 391);
}

TEST(CabinetFronts, OvenUnitReplacesTheBottom) {
  Cabinet cab = base_cabinet();
  cab.height = 2000;
  cab.oven = Oven{};
  const std::vector<BuiltPart> parts = expand(cab);
  EXPECT_EQ(part_names(parts),
            (std::vector<std::string>{"Left side", "Right side", "Bottom", "Oven shelf", "Oven unit front panel",
                                      "Top panel", "Plinth"}));
  EXPECT_EQ(find_part(parts, "Bottom")->box_origin, (Point{16, 100, 60}));
  EXPECT_EQ(find_part(parts, "Bottom")->box_size, (Point{568, 16, 500}));
  // The shelf's upper face is at 2000 - 16 - 600 = 1384, so its origin is 16 lower. Both boards
  // start at z = 60 to leave the air gap behind them, and the panel ends a gap below that face:
  // 1384 - 100 - 4 = 1280.
  EXPECT_EQ(find_part(parts, "Oven shelf")->box_origin, (Point{16, 1368, 60}));
  const BuiltPart* front = find_part(parts, "Oven unit front panel");
  EXPECT_EQ(front->box_origin, (Point{2, 102, 560}));
  EXPECT_EQ(front->box_size, (Point{596, 1280, 16}));
  EXPECT_EQ(front->kind, Kind::Door);
  EXPECT_TRUE(front->filler);

  cab.rails = 100;  // on edge, and no front rail
  const std::vector<BuiltPart> railed = expand(cab);
  EXPECT_FALSE(find_part(railed, "Front rail"));
  EXPECT_EQ(find_part(railed, "Back rail")->box_size, (Point{568, 100, 16}));
  // Without a top board the niche reaches the full height, so the shelf rises by 16 mm.
  EXPECT_EQ(find_part(railed, "Oven shelf")->box_origin[1], 1384);
}

TEST(CabinetFronts, GasLiftBuildsLikeASwingDoor) {
  Cabinet cab = base_cabinet();
  cab.doors = 1;
  // Copied on purpose as a value: the pointer leads into a temporary list that is gone after this
  // statement.
  const BuiltPart swing = *find_part(expand(cab), "Door");
  cab.lift = Lift::Gas;
  EXPECT_EQ(*find_part(expand(cab), "Door"), swing);
}

TEST(CabinetFronts, RefusesFrontsThatDoNotFit) {
  struct Case { void (*edit)(Cabinet&); std::string want; };
  // Each row breaks one rule, and the wanted text shows the numbers behind it. The default 615 mm
  // blind panel is 16 + 560 + 39 without a back; two 400 mm drawers reach 102 + 402 + 402 = 906;
  // the 720 mm oven unit has its shelf face at 104, below the bottom's own upper face of 116.
  // Sections count from 0, so a single section has no number 1. The handle's x of 598 is the
  // door's right edge, 2 + 596.
  const Case cases[] = {
      {[](Cabinet& c) { c.door_material = "Glass"; }, "no material “Glass”"},
      {[](Cabinet& c) { c.door_edge = "ABS"; }, "no edge banding “ABS”"},
      {[](Cabinet& c) { c.lift = Lift::Gas, c.doors = 2; },
       "a lift-up door is one front over the whole width: doors must be 1, not 2"},
      {[](Cabinet& c) { c.lift = Lift::BlumHkS, c.doors = 1, c.height = 180, c.plinth = 0; },
       "Blum HK-S power units take 150 mm under the top and 170 mm from the front: the cabinet is 568×148 mm inside "
       "and 560 mm deep"},
      {[](Cabinet& c) { c.lift = Lift::BlumHkS, c.doors = 1, c.plinth = 0, c.drawers = {610}; },
       "the Blum HK-S front fixing is 94 mm below the top's underside: the lift-up door must reach lower"},
      {[](Cabinet& c) { c.width = 1000, c.blind = Blind{}, c.doors = 2; },
       "a blind corner unit has one swing door and no drawers"},
      {[](Cabinet& c) { c.width = 1000, c.blind = Blind{.width = 100}, c.doors = 1; },
       "a 100 mm blind panel leaves 900 mm for the door of a 1000 mm unit (150 at least)"},
      {[](Cabinet& c) { c.width = 700, c.blind = Blind{}, c.doors = 1; },
       "a 615 mm blind panel leaves 85 mm for the door of a 700 mm unit (150 at least)"},
      {[](Cabinet& c) { c.doors = 1, c.door_gap = -1; }, "1 doors with a -1 mm gap do not fit above the drawers"},
      {[](Cabinet& c) { c.doors = 3, c.door_gap = 200; }, "3 doors with a 200 mm gap do not fit above the drawers"},
      {[](Cabinet& c) { c.drawers = {400, 400}; },
       "drawers are higher than the cabinet: fronts up to 906 mm with a height of 720 mm"},
      {[](Cabinet& c) { c.drawers = {150}, c.drawer_section = 1; }, "drawers: no section 1 (there are 1)"},
      {[](Cabinet& c) { c.oven = Oven{}, c.back = "HDF 4"; },
       "an oven unit has no back panel (air), no doors and no drawers"},
      {[](Cabinet& c) { c.oven = Oven{}; },
       "an oven niche of 600 mm with a 60 mm air gap does not fit a 600×720×560 mm unit"},
      {[](Cabinet& c) { c.doors = 1, c.handle = Handle{.centres = 128, .dx = 0}; },
       "a 128 mm handle at (598, 568) does not fit its 596×616 mm front"},
  };
  for (const Case& c : cases) {
    Cabinet cab = base_cabinet();
    c.edit(cab);
    // The whole message must match, cabinet prefix included, so rewording a refusal means changing
    // its row here.
    EXPECT_EQ(refusal(cab), "cabinet 7 “Base”: " + c.want);
  }
}

TEST(CabinetExpansion, TurnsByQuarterTurnsOnly) {
  Cabinet cab = base_cabinet();
  cab.position = {1000, 0, 0};
  cab.rotation = 90;
  const std::vector<BuiltPart> quarter = expand(cab);
  const BuiltPart* left = find_part(quarter, "Left side");
  // x' = x0 + z, z' = z0 - x about the vertical axis through the position.
  EXPECT_EQ(left->box_origin, (Point{1000, 0, -16}));
  // Width and depth swap. The side's x range 0 to 16 becomes z from -16 to 0, and the origin takes
  // the lower end.
  EXPECT_EQ(left->box_size, (Point{560, 720, 16}));
  EXPECT_EQ(left->object, 7u);
  // 450 and -270 are both 90 plus or minus a full turn, so they must give the same parts exactly.
  cab.rotation = 450;
  EXPECT_EQ(expand(cab), quarter);
  cab.rotation = 45;
  EXPECT_EQ(refusal(cab), "cabinet 7 “Base”: rotation 45° — only multiples of 90");
  cab.rotation = -270;
  EXPECT_EQ(expand(cab), quarter);
}

TEST(CabinetExpansion, KeepsWhatWasAlreadyBuiltOnError) {
  std::vector<BuiltPart> parts = expand(base_cabinet());
  const std::size_t before = parts.size();
  Cabinet bad = base_cabinet();
  // Too narrow to build. The list already holds a good cabinet, and its size must be the same
  // after the failed call.
  bad.width = 60;
  EXPECT_FALSE(expand_cabinet(board_project(), bad, parts));
  EXPECT_EQ(parts.size(), before);
}

}  // namespace
}  // namespace velk
