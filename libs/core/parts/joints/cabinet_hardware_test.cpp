/*
 * Builds small cabinets, derives their hardware and checks counts, names, origins and holes
 * against hand-worked numbers. Most tests start from chipboard_cabinet, change a few fields, wrap
 * the cabinet in a project and filter the result by kind with of_kind. Hinge places are also
 * tested directly, without building items. The cases sit on the limits where counts change and
 * include settings that should drop one group of hardware while leaving the others.
 */
#include "core/parts/joints/cabinet_hardware.h"

#include <gtest/gtest.h>

#include "core/parts/testing/boards.h"
#include "core/geometry/frames.h"
#include "core/i18n/bazis_terms.h"

namespace velk {
namespace {

using testing_boards::chipboard;

// The shared start has 16 mm boards and a plinth of 100, so inner faces lie at X 16 and 584 and
// the underside of the top at Y 704. Changing these numbers shifts the expected values in most
// tests below.
Cabinet chipboard_cabinet() {
  return Cabinet{.id = 7, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Chipboard 16",
                 .plinth = 100};
}

Project project_with(const Cabinet& cab) {
  Project p;
  p.materials = {chipboard, Material{.name = "MDF 19", .thickness = 19}};
  p.cabinets = {cab};
  return p;
}

// Compares through the same term lookup that the builder uses, so the tests do not depend on the
// text it returns. Order is kept, which the index checks rely on.
std::vector<HardwareItem> of_kind(const std::vector<HardwareItem>& items, std::string_view key) {
  std::vector<HardwareItem> out;
  for (const HardwareItem& i : items)
    if (i.furniture.kind == lookup_bazis_term(key)) out.push_back(i);
  return out;
}

TEST(CabinetHardware, LegsByWidth) {
  struct Case {
    double width, plinth;
    bool legs;
    std::size_t count;
  };
  // 1000 is the last width with four legs and 1001 the first with six. Either a zero plinth or the
  // switch being off is enough to drop them.
  for (const Case c : {Case{1000, 100, true, 4}, Case{1001, 100, true, 6}, Case{1000, 0, true, 0}, Case{1000, 100, false, 0}}) {
    Cabinet cab = chipboard_cabinet();
    cab.width = c.width;
    cab.plinth = c.plinth;
    cab.legs = c.legs;
    EXPECT_EQ(of_kind(build_cabinet_hardware(project_with(cab), cab), "library.leg").size(), c.count) << c.width;
  }
  Cabinet cab = chipboard_cabinet();
  cab.legs = true;
  cab.position = {1000, 0, 200};
  cab.material = "Missing";  // the legs come anyway
  const auto legs = build_cabinet_hardware(project_with(cab), cab);
  ASSERT_EQ(legs.size(), 4u);
  EXPECT_EQ(legs[0].furniture.name, "Adjustable leg 100 mm");
  EXPECT_EQ(legs[0].furniture.id, 7u);
  EXPECT_EQ(legs[0].furniture.hi, (Point{30, 100, 30}));
  std::vector<Point> origins;
  for (const HardwareItem& l : legs) origins.push_back(l.world.origin);
  // Legs come left to right, and back before front within each row. Z runs from 200 + 50 to 200 +
  // 560 - 50 = 710.
  EXPECT_EQ(origins, (std::vector<Point>{{1050, 0, 250}, {1050, 0, 710}, {1550, 0, 250}, {1550, 0, 710}}));
}

TEST(CabinetHardware, HingesPerDoorHeight) {
  struct Case {
    double door_height;
    std::size_t hinges;
  };
  for (const Case c : {Case{900, 2}, Case{900.5, 3}, Case{1600, 3}, Case{2000, 4}, Case{2001, 5}}) {
    Cabinet cab = chipboard_cabinet();
    cab.plinth = 0;
    cab.doors = 1;
    // With no plinth or drawers the door loses one gap below and one above, so adding two gaps
    // gives exactly the door height wanted.
    cab.height = c.door_height + 2 * cab.door_gap;
    EXPECT_EQ(of_kind(build_cabinet_hardware(project_with(cab), cab), "library.hinge").size(), c.hinges)
        << c.door_height;
  }
  // At 900 the quarter span is 225, so the inset is capped at 100.
  EXPECT_EQ(hinge_offsets(900), (std::vector<double>{100, 800}));
  EXPECT_EQ(hinge_offsets(160), (std::vector<double>{40, 120}));  // a low leaf keeps its hinges inside
}

TEST(CabinetHardware, SideHingesOnTheHingedEdges) {
  Cabinet cab = chipboard_cabinet();
  cab.position = {1000, 0, 0};
  cab.doors = 1;
  // dh = 720 - 102 - 2 = 616: hinges at 100 and 516 above the region's bottom edge 102.
  const SideHingePlace left{.edge_x = 1002, .d = 1, .y = 202, .z = 560, .plate_x = 1016, .front_z = 560};
  EXPECT_EQ(side_hinge_places(project_with(cab), cab, 16, 16).front(), left);

  cab.door_hinges = HingeSide::None;
  EXPECT_TRUE(side_hinge_places(project_with(cab), cab, 16, 16).empty());

  cab.doors = 2;  // outer edges whatever the setting says
  const auto pair = side_hinge_places(project_with(cab), cab, 16, 16);
  // Two hinges for each door, the left door's first, so index 2 is the first hinge of the right
  // door.
  ASSERT_EQ(pair.size(), 4u);
  EXPECT_EQ(pair[0].edge_x, 1002);
  // The right door ends one gap before the cabinet's right side: 1600 - 2.
  EXPECT_EQ(pair[2].edge_x, 1598);
  EXPECT_EQ(pair[2].d, -1);
  EXPECT_EQ(pair[2].plate_x, 1584);

  cab.doors = 1;
  // The setting says left on purpose: the blind on the left must win and move the hinges to the
  // right edge.
  cab.door_hinges = HingeSide::Left;
  cab.blind = Blind{.side = End::Left, .width = 200};  // hinged away from the blind
  const auto blind = side_hinge_places(project_with(cab), cab, 16, 16);
  ASSERT_FALSE(blind.empty());
  EXPECT_EQ(blind[0].d, -1);
  EXPECT_EQ(blind[0].edge_x, 1598);

  cab.blind.reset();
  // The door height comes out as 104 - 102 - 2 = 0, and zero counts as no room.
  cab.height = 104;  // no room left for a door
  EXPECT_TRUE(side_hinge_places(project_with(cab), cab, 16, 16).empty());
}

TEST(CabinetHardware, HingeItemsAreWorldPlacedWithIdentityRecords) {
  Cabinet cab = chipboard_cabinet();
  cab.doors = 1;
  const auto hinges = of_kind(build_cabinet_hardware(project_with(cab), cab), "library.hinge");
  ASSERT_EQ(hinges.size(), 2u);
  EXPECT_EQ(hinges[0].world.origin, (Point{2, 202, 560}));
  // The hinge's placement has moved to the item's world frame. Were it left in the record as well,
  // it would be applied twice.
  EXPECT_EQ(hinges[0].furniture.frame, Frame{});
  EXPECT_EQ(hinges[0].furniture.id, 7u);
  EXPECT_EQ(hinges[0].furniture.holes.size(), 3u);
}

TEST(CabinetHardware, LiftsTurnTheDoorsIntoAFlap) {
  Cabinet cab = chipboard_cabinet();
  cab.doors = 2;
  cab.lift = Lift::BlumHkS;
  const auto items = build_cabinet_hardware(project_with(cab), cab);
  const auto hinges = of_kind(items, "library.hinge");
  ASSERT_EQ(hinges.size(), 2u);  // top hinges across the 596 flap
  // The flap starts at X 2, so offsets 100 and 496 give 102 and 498; Y is 720 less the top gap.
  EXPECT_EQ(hinges[0].world.origin, (Point{102, 718, 560}));
  EXPECT_EQ(hinges[1].world.origin, (Point{498, 718, 560}));
  const auto lifts = of_kind(items, "library.lift");
  ASSERT_EQ(lifts.size(), 2u);
  EXPECT_EQ(lifts[0].furniture.name, "Lift Blum HK-S, left");
  EXPECT_EQ(lifts[1].world.origin, (Point{584, 704, 560}));
  // Index 5 is the first of the two front holes. Its X is negative because the right unit is
  // mirrored.
  EXPECT_EQ(lifts[1].furniture.holes[5], (Hole{{-12.5, -62, 0}, {0, 0, 1}, 3, 3}));

  cab.lift = Lift::Gas;
  EXPECT_EQ(of_kind(build_cabinet_hardware(project_with(cab), cab), "library.gaslift").size(), 2u);
  cab.plinth = 0;
  cab.drawers = {716};  // the drawer fills the height up to the top gap
  // The door region would start at 2 + 716 + 2 = 720, above its top edge at 718, so the gas lifts
  // are left out.
  EXPECT_TRUE(of_kind(build_cabinet_hardware(project_with(cab), cab), "library.gaslift").empty());
}

TEST(CabinetHardware, RunnersPerDrawerBox) {
  struct Case {
    Runners runners;
    std::optional<double> depth;
    std::size_t items;
    std::string name;
    double rear_z;  // z of the second hole
  };
  // The two TANDEM rows sit on either side of the 500 limit that moves the rear hole from 165 to
  // 284. Only the ball runner yields two items for one drawer.
  const Case cases[] = {
      {Runners::Ball, std::nullopt, 2, "Ball-bearing runner 550 mm (half a pair)", 560 - 261},
      {Runners::BlumTandem550h, 450, 1, "Blum TANDEM 550H runners NL 450 mm (pair)", 560 - 165},
      {Runners::BlumTandem550h, 500, 1, "Blum TANDEM 550H runners NL 500 mm (pair)", 560 - 284},
      {Runners::HettichAtira, std::nullopt, 1, "Hettich InnoTech Atira drawer 176×470 mm (set)", 560 - 69},
  };
  for (const Case& c : cases) {
    Cabinet cab = chipboard_cabinet();
    cab.drawers = {0};
    cab.runners = c.runners;
    cab.drawer_depth = c.depth;
    const auto runners = of_kind(build_cabinet_hardware(project_with(cab), cab), "library.drawer");
    ASSERT_EQ(runners.size(), c.items) << c.name;
    EXPECT_EQ(runners[0].furniture.name, c.name);
    // Index 1 is the left wall's second hole for each kind, so this fixes the order in which holes
    // are added.
    EXPECT_EQ(runners[0].furniture.holes[1].pos[2], c.rear_z) << c.name;
    EXPECT_EQ(runners[0].furniture.holes[0].pos[0], 16) << c.name;  // left section edge
    EXPECT_EQ(runners[0].furniture.holes[0].dir, (Point{-1, 0, 0})) << c.name;
  }
  Cabinet atira = chipboard_cabinet();
  atira.drawers = {0};
  atira.runners = Runners::HettichAtira;
  const auto set = of_kind(build_cabinet_hardware(project_with(atira), atira), "library.drawer");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].furniture.holes.size(), 8u + 6u + 6u + 4u);  // side, front (hs > 70), bottom, rear

  Cabinet broken = chipboard_cabinet();
  broken.drawers = {0};
  broken.runners = Runners::BlumTandem550h;
  broken.drawer_depth = 333;  // not a stocked length: no runners, no failure
  EXPECT_TRUE(of_kind(build_cabinet_hardware(project_with(broken), broken), "library.drawer").empty());
}

TEST(CabinetHardware, HandlesAndHangers) {
  Cabinet cab = chipboard_cabinet();
  cab.doors = 1;
  cab.hangers = true;
  cab.handle = Handle{.centres = 128};
  auto items = build_cabinet_hardware(project_with(cab), cab);
  EXPECT_EQ(of_kind(items, "library.handle").size(), 1u);
  const auto hangers = of_kind(items, "library.hanger");
  ASSERT_EQ(hangers.size(), 2u);
  EXPECT_EQ(hangers[1].world.origin, (Point{584, 704, 0}));
  // The third hole goes up into the top board; its X is 17 mirrored for the right side.
  EXPECT_EQ(hangers[1].furniture.holes[2], (Hole{{-17, 0, 7.5}, {0, 1, 0}, 3, 3}));
  // Hangers are appended after the handles, so they end the list.
  EXPECT_EQ(items.back().furniture.kind, lookup_bazis_term("library.hanger"));

  cab.door_material = "Glass";  // the handle layout fails: no handles, the rest stays
  items = build_cabinet_hardware(project_with(cab), cab);
  EXPECT_TRUE(of_kind(items, "library.handle").empty());
  // The unknown door material falls back to the carcass thickness, which keeps both hinges.
  EXPECT_EQ(of_kind(items, "library.hinge").size(), 2u);
}

TEST(CabinetHardware, RotationTurnsTheWorldFramesOnly) {
  Cabinet cab = chipboard_cabinet();
  cab.legs = true;
  cab.doors = 1;
  cab.position = {1000, 0, 500};
  const auto straight = build_cabinet_hardware(project_with(cab), cab);
  cab.rotation = 90;
  const auto turned = build_cabinet_hardware(project_with(cab), cab);
  ASSERT_EQ(turned.size(), straight.size());
  for (std::size_t i = 0; i < turned.size(); ++i) {
    // The record must not change with the rotation, since its holes and box are given in the
    // item's own axes.
    EXPECT_EQ(turned[i].furniture, straight[i].furniture);
    EXPECT_EQ(turned[i].world, rotate_frame(straight[i].world, 1, 90, cab.position));
  }
  // The first item is the leg 50 in from the left and back. A quarter turn about the cabinet's
  // position takes its offset (50, 50) in X and Z to (50, -50).
  EXPECT_EQ(turned[0].world.origin, (Point{1000 + 50, 0, 500 - 50}));
}

}  // namespace
}  // namespace velk
