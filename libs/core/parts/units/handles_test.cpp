/*
 * Checks where a cabinet's handles and knobs land, what holes and boxes they get and when they are
 * refused, then the hole geometry of side and top hinges. The item cases pass make_handle_items a
 * hand-written front and the shared context; the cabinet cases adjust a base_cabinet and go
 * through build_handles with a board project. Where placement alone matters, handles() and
 * centres() reduce the items to the x and y of their box centres. Handle holes and boxes are
 * expected in cabinet coordinates, hinge ones relative to the hinge's own origin.
 */
#include "core/parts/units/handles.h"

#include <gtest/gtest.h>

#include "core/parts/units/hinges.h"
#include "core/parts/testing/unit_project.h"
#include "core/i18n/bazis_terms.h"

namespace velk {
namespace {

using test::base_cabinet;
using test::board_project;

// Depth and front thickness put the outer face of the front at z 560 + 16 = 576, where the holes
// and boxes expected below begin.
const HandleContext context{.cabinet = 7, .name = "Knob", .position = {10, 20, 30}, .depth = 560, .front_thickness = 16};

std::vector<HardwareItem> handles(const Cabinet& cab) {
  auto items = build_handles(board_project(), cab, 16);
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
  // after a failure the caller goes on with an empty list.
  EXPECT_TRUE(items) << items.error();
  return items ? *items : std::vector<HardwareItem>{};
}

// Takes the middle of each box, not a hole, so a knob with one hole and a handle with two compare
// alike.
std::vector<Pair> centres(const std::vector<HardwareItem>& items) {
  std::vector<Pair> out;
  for (const HardwareItem& item : items)
    out.push_back({(item.furniture.lo[0] + item.furniture.hi[0]) / 2, (item.furniture.lo[1] + item.furniture.hi[1]) / 2});
  return out;
}

TEST(HandleItems, KnobHasOneHoleAtTheCentre) {
  const HandlePosition at{.x = 300, .y = 50, .vertical = false, .x0 = 0, .y0 = 0, .x1 = 600, .y1 = 100};
  auto item = make_handle_items(at, Handle{.centres = 0}, context);
  ASSERT_TRUE(item) << item.error();
  ASSERT_EQ(item->furniture.holes.size(), 1u);
  // The hole starts on the outer face and runs 16 mm towards -Z, so it ends at the carcass front
  // plane, z 560.
  EXPECT_EQ(item->furniture.holes[0], (Hole{{300, 50, 576}, {0, 0, -1}, 4, 16}));
  EXPECT_EQ(item->furniture.lo, (Point{292, 42, 576}));
  EXPECT_EQ(item->furniture.hi, (Point{308, 58, 596}));
  EXPECT_EQ(item->furniture.id, 7u);
  EXPECT_EQ(item->furniture.kind, lookup_bazis_term("library.handle"));
  EXPECT_EQ(item->world, (Frame{.origin = {10, 20, 30}}));
}

TEST(HandleItems, HandleEndsKeepFiveMillimetresFromTheEdges) {
  struct Case { HandlePosition at; double centres; bool fits; };
  // The ends measured are the hole centres, half of `centres` from the middle, not the longer box:
  // 69 - 64 = 5 fits, and so does 150 - 145 = 5, while 150 - 145.1 = 4.9 does not.
  const Case cases[] = {
      {{65, 50, false, 0, 0, 130, 100}, 128, false},  // ends 1 mm from the sides
      {{69, 50, false, 0, 0, 138, 100}, 128, true},   // exactly 5 mm
      {{100, 150, true, 0, 0, 200, 300}, 290, true},
      {{100, 150, true, 0, 0, 200, 300}, 290.2, false},
  };
  for (const Case& c : cases) {
    auto item = make_handle_items(c.at, Handle{.centres = c.centres}, context);
    EXPECT_EQ(item.has_value(), c.fits) << c.at.x1 << " " << c.centres;
  }
  auto refused = make_handle_items({65, 50, false, 0, 0, 130, 100}, Handle{.centres = 128}, context);
  EXPECT_EQ(refused.error(), "a 128 mm handle at (65, 50) does not fit its 130×100 mm front");
  // A vertical handle spreads its holes along Y: the lower one is at 100 - 64 = 36, and the box
  // reaches 89 mm each way, from 11 to 189.
  auto vertical = make_handle_items({100, 100, true, 0, 0, 200, 300}, Handle{.centres = 128}, context);
  ASSERT_TRUE(vertical);
  EXPECT_EQ(vertical->furniture.holes.size(), 2u);
  EXPECT_EQ(vertical->furniture.holes[0].pos, (Point{100, 36, 576}));
  EXPECT_EQ(vertical->furniture.lo, (Point{94, 11, 576}));  // 12 wide, 178 long, 32 out
  EXPECT_EQ(vertical->furniture.hi, (Point{106, 189, 608}));
}

// A single door has its handle 40 mm from the edge opposite the hinges: 598 - 40 = 558, or 2 + 40
// = 42 when hinged right. Without a set place it sits 150 mm below the top, 718 - 150 = 568, but a
// cabinet on hangers gets it 150 mm above the bottom, 102 + 150 = 252. Two doors have theirs
// beside the gap whatever the hinge side, at 299 - 40 and 301 + 40.
TEST(BuildHandles, DoorHandlesByHingeSideAndPlace) {
  struct Case { std::uint32_t doors; HingeSide hinges; bool hangers; std::optional<HandlePlace> place; std::vector<Pair> want; };
  // Base cabinet: doors from y 102, 616 high; one door from x 2, 596 wide; two doors 297 wide.
  const Case cases[] = {
      {1, HingeSide::Left, false, std::nullopt, {{558, 568}}},
      {1, HingeSide::None, false, std::nullopt, {{558, 568}}},
      {1, HingeSide::Right, false, HandlePlace::Bottom, {{42, 252}}},
      {1, HingeSide::Left, true, std::nullopt, {{558, 252}}},
      {1, HingeSide::Left, false, HandlePlace::Middle, {{558, 410}}},
      {2, HingeSide::Right, false, std::nullopt, {{259, 568}, {341, 568}}},
      {3, HingeSide::Left, false, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    Cabinet cab = base_cabinet();
    cab.doors = c.doors;
    cab.door_hinges = c.hinges;
    cab.hangers = c.hangers;
    cab.handle = Handle{.centres = 0, .place = c.place};
    EXPECT_EQ(centres(handles(cab)), c.want) << c.doors;
  }
}

// The front spans x 2 to 502 and is centred at y 102 + 150 = 252. With drawer_x 60 it gets two
// knobs, at 2 + 60 and 502 - 60; without it, one in the middle. A name in the settings wins over
// the one derived from `centres`.
TEST(BuildHandles, DrawerHandlesAndTheirNames) {
  Cabinet cab = base_cabinet();
  cab.width = 504;
  cab.drawers = {300};
  cab.handle = Handle{.centres = 0, .drawer_x = 60};
  std::vector<HardwareItem> items = handles(cab);
  EXPECT_EQ(centres(items), (std::vector<Pair>{{62, 252}, {442, 252}}));
  cab.handle = Handle{.centres = 128};
  items = handles(cab);
  EXPECT_EQ(items[0].furniture.name, "Handle 128 mm");
  EXPECT_EQ(items[0].furniture.holes.size(), 2u);
  cab.handle = Handle{.centres = 0};
  items = handles(cab);
  EXPECT_EQ(centres(items), (std::vector<Pair>{{252, 252}}));
  EXPECT_EQ(items[0].furniture.name, "Knob");
  cab.handle->name = "Gola";
  EXPECT_EQ(handles(cab)[0].furniture.name, "Gola");
  cab.handle = std::nullopt;
  EXPECT_TRUE(handles(cab).empty());
}

TEST(BuildHandles, LiftFlapHandleIsHorizontal) {
  Cabinet cab = base_cabinet();
  cab.doors = 1;
  cab.lift = Lift::Gas;
  cab.handle = Handle{.centres = 128};
  const std::vector<HardwareItem> items = handles(cab);
  EXPECT_EQ(centres(items), (std::vector<Pair>{{300, 252}}));
  // 300 - 64 = 236 shows that the holes run along X; on a vertical handle this x would be 300.
  EXPECT_EQ(items[0].furniture.holes[0].pos[0], 236);
}

TEST(BuildHandles, MissingDoorMaterialOrAMisfitRefusesThemAll) {
  Cabinet cab = base_cabinet();
  cab.doors = 2;
  // With dx 0 the handle lies right on the first door's free edge, x 299, so its distance to that
  // edge is 0 instead of at least 5 mm.
  cab.handle = Handle{.centres = 128, .dx = 0};
  EXPECT_EQ(build_handles(board_project(), cab, 16).error(),
            "a 128 mm handle at (299, 568) does not fit its 297×616 mm front");
  // The offset is put back first, so that the missing material is the one reason left to refuse.
  cab.handle->dx = 40;
  cab.door_material = "Glass";
  EXPECT_EQ(build_handles(board_project(), cab, 16).error(), "no material “Glass”");
  cab.door_material = "Board 18";  // a thicker front carries its holes deeper
  const auto items = build_handles(board_project(), cab, 16);
  ASSERT_TRUE(items);
  EXPECT_EQ((*items)[0].furniture.holes[0].pos[2], 578);
  EXPECT_EQ((*items)[0].furniture.holes[0].depth, 18);
}

// The right-hand door extends to -X, so box and cup lie on the negative side. The plate screws sit
// at 584 - 598 = -14 and 37 mm behind the front, and drill towards +X, away from the door; the
// left-hand hinge mirrors this.
TEST(Hinges, SideHingeFacesItsDoor) {
  const Furniture right = make_side_hinge(598, -1, 300, 560, 584, 560);
  EXPECT_EQ(right.frame.origin, (Point{598, 300, 560}));
  EXPECT_EQ(right.lo, (Point{-50, -30, -40}));
  EXPECT_EQ(right.hi, (Point{0, 30, 0}));
  const std::vector<Hole> want{{{-22, 0, 0}, {0, 0, 1}, 35, 11.5},
                               {{-14, 16, -37}, {1, 0, 0}, 2, 12},
                               {{-14, -16, -37}, {1, 0, 0}, 2, 12}};
  EXPECT_EQ(right.holes, want);
  EXPECT_EQ(right.name, "Overlay hinge with soft close");
  EXPECT_EQ(right.kind, lookup_bazis_term("library.hinge"));
  const Furniture left = make_side_hinge(2, 1, 300, 560, 16, 560);
  EXPECT_EQ(left.holes[0].pos, (Point{22, 0, 0}));
  EXPECT_EQ(left.hi, (Point{50, 30, 0}));
}

// The same pattern turned to hang down from y 718: the screws sit at 704 - 718 = -14 and drill
// upwards.
TEST(Hinges, TopHingeHangsFromTheFlapEdge) {
  const Furniture f = make_top_hinge(150, 718, 560, 704, 560);
  EXPECT_EQ(f.lo, (Point{-30, -50, -40}));
  const std::vector<Hole> want{{{0, -22, 0}, {0, 0, 1}, 35, 11.5},
                               {{-16, -14, -37}, {0, 1, 0}, 2, 12},
                               {{16, -14, -37}, {0, 1, 0}, 2, 12}};
  EXPECT_EQ(f.holes, want);
}

}  // namespace
}  // namespace velk
