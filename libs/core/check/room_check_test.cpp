/*
 * Table-driven tests for the room rules, the item boxes, the object names and the "Room" entries.
 * Small builders make rooms, items and parts that hold little more than a world box, so each case
 * can be worked out by hand from its numbers. The CheckRoom tests pass a project and a flat part
 * list to check_room, then compare the message texts and the indices into that list. The order in
 * which parts are pushed is therefore part of what is expected.
 */
#include "core/check/room_check.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n/language.h"

namespace velk {
namespace {

// Sets only the three sizes. Wall thickness and origin keep the defaults of Room, and a test that
// depends on them sets them afterwards.
Room room(double width, double depth, double height = 2700) {
  Room r;
  r.width = width;
  r.depth = depth;
  r.height = height;
  return r;
}

// The braces fill Item by position, so their order has to follow its member order. The trailing
// defaults give an item that starts at the floor, has no depth and sits flush with its wall.
Item item(ItemKind kind, std::string name, Side wall, double at, double width, double height, double bottom = 0,
          double depth = 0, double off = 0) {
  return Item{kind, std::move(name), wall, at, width, height, bottom, depth, off};
}

// Fills the ids and the world box but no frame or contour. Every part has the same name, so tests
// tell parts apart by their index.
BuiltPart part(Id object, Point origin, Point size, Id panel = 0) {
  BuiltPart p;
  p.name = "Side";
  p.object = object;
  p.panel = panel;
  p.box_origin = origin;
  p.box_size = size;
  return p;
}

// Turns an unexpected success into the word "accepted", so a comparison with the wanted text fails
// readably and error() is not asked of a status that holds none.
std::string error_of(const Status& s) { return s ? "accepted" : s.error(); }

TEST(ValidateRoom, RefusesTheFirstBrokenRule) {
  // Every ordered comparison with NaN is false, so a rule written as "refuse if <= 0" would let it
  // through. The case below requires it to be refused.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Room room;
    std::string want;  // empty: accepted
  };
  // Both helpers take the room by value and return the changed copy, so `plain` stays the same for
  // all cases and calls can be nested to add several items.
  auto with = [](Room r, Item i) {
    r.items.push_back(i);
    return r;
  };
  auto walled = [](Room r, double wall) {
    r.wall = wall;
    return r;
  };
  const Room plain = room(3000, 2000);
  // Limits come in pairs on either side of 0.5 mm. A window 1500 high at 1200.5 tops out at 2700.5
  // and passes under 2700, while at 1200.6 it is refused. Depth and gap count together: 1900 + 101
  // = 2001 is too much for a room 2000 across. Where two rules are broken, the wanted text fixes
  // which comes first, as with a zero width beside sizes that look like centimetres.
  const Case cases[] = {
      {"a plain room", plain, ""},
      {"sizes of 500 are millimetres", room(500, 500, 500), ""},
      {"centimetres", room(360, 300, 270),
       "room 360×300×270: this looks like centimetres or metres; sizes are millimetres (3.6 m is 3600)"},
      {"one size below 500", room(3600, 499, 2700),
       "room 3600×499×2700: this looks like centimetres or metres; sizes are millimetres (3.6 m is 3600)"},
      {"metres with a fraction", room(3.6, 2.4, 2.7),
       "room 3.6×2.4×2.7: this looks like centimetres or metres; sizes are millimetres (3.6 m is 3600)"},
      {"zero width before centimetres", room(0, 300, 270), "room: width, depth and height must be greater than zero"},
      {"negative height", room(3000, 2000, -1), "room: width, depth and height must be greater than zero"},
      {"depth not a number", room(3000, nan), "room: width, depth and height must be greater than zero"},
      {"negative wall", walled(plain, -1), "room: the wall thickness cannot be negative"},
      {"no wall at all", walled(plain, 0), ""},
      {"window at -0.5", with(plain, item(ItemKind::Window, "W", Side::Back, -0.5, 1000, 1400, 800)), ""},
      {"window at -0.6", with(plain, item(ItemKind::Window, "W", Side::Back, -0.6, 1000, 1400, 800)),
       "“W”: -0.6–999.4 mm along the wall, the wall is 3000 mm"},
      {"ends 0.5 past the wall", with(plain, item(ItemKind::Door, "D", Side::Front, 2000, 1000.5, 2000)), ""},
      {"ends 0.6 past the wall", with(plain, item(ItemKind::Door, "D", Side::Front, 2000, 1000.6, 2000)),
       "“D”: 2000–3000.6 mm along the wall, the wall is 3000 mm"},
      {"left wall is as long as the depth", with(plain, item(ItemKind::Window, "W", Side::Left, 1500, 600, 1000)),
       "“W”: 1500–2100 mm along the wall, the wall is 2000 mm"},
      {"right wall the same", with(plain, item(ItemKind::Window, "W", Side::Right, 1400, 600, 1000)), ""},
      {"zero item width", with(plain, item(ItemKind::Pipe, "Riser", Side::Back, 0, 0, 2700)),
       "“Riser”: width and height must be greater than zero, depth, gap and bottom not negative"},
      {"negative gap", with(plain, item(ItemKind::Pipe, "Riser", Side::Back, 0, 50, 2700, 0, 50, -1)),
       "“Riser”: width and height must be greater than zero, depth, gap and bottom not negative"},
      {"negative bottom, unnamed", with(plain, item(ItemKind::Box, "", Side::Back, 0, 50, 100, -5)),
       "“”: width and height must be greater than zero, depth, gap and bottom not negative"},
      {"top above the room", with(plain, item(ItemKind::Window, "W", Side::Back, 100, 1000, 1500, 1200.6)),
       "“W”: its top at 2700.6 mm is above the 2700 mm room"},
      {"top 0.5 above the room", with(plain, item(ItemKind::Window, "W", Side::Back, 100, 1000, 1500, 1200.5)), ""},
      {"deeper than the room across the back wall",
       with(plain, item(ItemKind::Column, "C", Side::Back, 0, 300, 2700, 0, 1900, 101)),
       "“C”: 2001 mm into the room, the room is 2000 mm across"},
      {"across the left wall is the width", with(plain, item(ItemKind::Column, "C", Side::Left, 0, 300, 2700, 0, 2900)), ""},
      {"the first bad item is reported",
       with(with(plain, item(ItemKind::Window, "A", Side::Back, 5000, 100, 100)), item(ItemKind::Pipe, "B", Side::Back, 0, 0, 0)),
       "“A”: 5000–5100 mm along the wall, the wall is 3000 mm"},
  };
  for (const Case& c : cases) {
    // The text streamed after EXPECT_TRUE is evaluated only when the check fails, so error() is
    // read only from a refusal.
    Status got = validate_room(c.room);
    if (c.want.empty())
      EXPECT_TRUE(got.has_value()) << c.what << ": " << got.error();
    else
      EXPECT_EQ(error_of(got), c.want) << c.what;
  }
}

TEST(RoomItemBox, StandsOutFromItsWallFace) {
  Room r = room(3000, 2000);
  // A different origin on each axis makes a forgotten or swapped one show up. The back wall gives
  // x 100 + 400 = 500, y 10 + 800 = 810 and z 200 + 50 = 250. The right wall's face is at 100 +
  // 3000 = 3100, and the item is measured back from it: 3100 - 50 = 3050 and 3050 - 150 = 2900.
  // The front wall does the same from 200 + 2000 = 2200.
  r.origin = {100, 10, 200};
  struct Case {
    Side wall;
    Box want;
  };
  // at 400, width 600, height 1000, bottom 800, depth 150, off 50.
  const Case cases[] = {
      {Side::Back, {{500, 810, 250}, {1100, 1810, 400}}},
      {Side::Left, {{150, 810, 600}, {300, 1810, 1200}}},
      {Side::Right, {{2900, 810, 600}, {3050, 1810, 1200}}},
      {Side::Front, {{500, 810, 2000}, {1100, 1810, 2150}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(room_item_box(r, item(ItemKind::Radiator, "R", c.wall, 400, 600, 1000, 800, 150, 50)), c.want)
        << static_cast<int>(c.wall);
}

TEST(PartsInBox, NeedsMoreThanHalfAMillimetreOnEveryAxis) {
  const std::vector<BuiltPart> parts = {
      part(1, {0, 0, 0}, {16, 720, 560}),      // 0: overlaps the box 16 × 720 × 60
      part(1, {500, 0, 0}, {16, 720, 560}),    // 1: beside it
      part(1, {-0.5, 0, 0}, {1, 720, 560}),    // 2: only 0.5 into it along x
      part(1, {0, 0, 499.4}, {16, 720, 1}),    // 3: 0.6 into it along z
  };
  const Box box{{0, 0, 0}, {300, 2000, 500}};
  EXPECT_EQ(parts_in_box({0, 1, 2, 3}, parts, box), (std::vector<std::size_t>{0, 3}));
  // Only the listed indices are looked at: part 0 overlaps the box too, but is not returned
  // because it was not asked for.
  EXPECT_EQ(parts_in_box({3, 1}, parts, box), (std::vector<std::size_t>{3}));
  EXPECT_TRUE(parts_in_box({}, parts, box).empty());
}

TEST(ObjectNameById, LooksThroughTheRecordsInOrder) {
  Project p;
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Base 600"});
  p.corners.push_back(Corner{.id = 2, .name = "Corner"});
  p.countertops.push_back(Countertop{.id = 3, .name = "Worktop"});
  p.moldings.push_back(Molding{.id = 4, .name = "Cornice"});
  p.objects.push_back(Object{Block{.id = 5, .name = "Shelf unit"}});
  p.objects.push_back(Object{FreePanel{.id = 6, .name = "Loose panel"}});
  p.objects.push_back(Object{Block{.id = 8, .name = "Outer", .children = {Object{FreePanel{.id = 9, .name = "Inner"}}}}});
  // The id is used twice on purpose: cabinets are searched before corners, so "Base 600" has to
  // win.
  p.corners.push_back(Corner{.id = 1, .name = "Same id as a cabinet"});
  // The fallback name is translated, so the language is fixed before "Block 9" and "Block 77" are
  // compared.
  set_language("en");
  struct Case {
    Id id;
    std::string want;
  };
  // Id 9 exists, but only as a child of block 8. Nested objects are not searched, so it gets the
  // same fallback as the unknown id 77.
  const Case cases[] = {{1, "Base 600"}, {2, "Corner"}, {3, "Worktop"}, {4, "Cornice"}, {5, "Shelf unit"},
                        {6, "Loose panel"}, {8, "Outer"}, {9, "Block 9"}, {77, "Block 77"}};
  for (const Case& c : cases) EXPECT_EQ(object_name_by_id(p, c.id), c.want) << c.id;
}

// A 3000 × 2000 × 2700 room at the origin with a window and a pipe on the back wall.
Project project_in_room() {
  Project p;
  Room r = room(3000, 2000);
  // Tests reach the window as items[0] to give it a depth, so it has to stay first. It spans 1000
  // to 1800 along the wall and 900 to 2300 in height, and with depth 0 it claims no space until a
  // test changes that.
  r.items.push_back(item(ItemKind::Window, "Window", Side::Back, 1000, 800, 1400, 900, 0));
  r.items.push_back(item(ItemKind::Pipe, "Riser", Side::Back, 2800, 60, 2700, 0, 60, 20));
  p.room = r;
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Base"});
  return p;
}

// The parts of a cabinet 600 wide and 560 deep at x, z, 720 high: two sides and a bottom.
std::vector<BuiltPart> cabinet_parts(Id id, double x, double z, double height = 720) {
  // The order is left side, right side, bottom, and the tests name parts by these positions. With
  // 16 mm boards the right side starts at 600 - 16 = 584 and the bottom is 600 - 2 × 16 = 568
  // wide.
  return {part(id, {x, 0, z}, {16, height, 560}), part(id, {x + 584, 0, z}, {16, height, 560}),
          part(id, {x + 16, 0, z}, {568, 16, 560})};
}

TEST(CheckRoom, WallsAndCeiling) {
  struct Case {
    const char* what;
    double x, z, height;
    std::vector<std::string> want;
  };
  // An excess of exactly 0.5 mm is tolerated, and larger ones are printed as whole millimetres, so
  // 0.6 reads as 1 and 2.5 as 3. The far walls count from the outer edge of the unit: 2410.2 + 600
  // = 3010.2 is 10 past the right wall, and 1450 + 560 = 2010 is 10 past the front one.
  const Case cases[] = {
      {"inside the room", 100, 0, 720, {}},
      {"0.4 into the back wall", 100, -0.4, 720, {}},
      {"0.5 into the back wall", 100, -0.5, 720, {}},
      {"0.6 into the back wall", 100, -0.6, 720, {"“Base” goes 1 mm through the back wall"}},
      {"halves away from zero", 100, -2.5, 720, {"“Base” goes 3 mm through the back wall"}},
      {"left wall", -30, 0, 720, {"“Base” goes 30 mm through the left wall"}},
      {"right wall", 2410.2, 0, 720, {"“Base” goes 10 mm through the right wall"}},
      {"front wall", 100, 1450, 720, {"“Base” goes 10 mm through the front wall"}},
      {"ceiling", 100, 0, 2750, {"“Base” goes 50 mm through the ceiling"}},
      {"every wall in order", -10, -20, 2800,
       {"“Base” goes 20 mm through the back wall", "“Base” goes 10 mm through the left wall",
        "“Base” goes 100 mm through the ceiling"}},
  };
  Project p;
  p.room = room(3000, 2000);
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Base"});
  for (const Case& c : cases) {
    std::vector<BuiltPart> parts = cabinet_parts(1, c.x, c.z, c.height);
    std::vector<Issue> got = check_room(p, parts);
    // Stops the test on a wrong count, because the loop below uses the same index for both lists.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, "Room");
      EXPECT_EQ(got[i].message, c.want[i]) << c.what;
      // A wall or ceiling entry lists the whole unit, not just the parts that cross: with the
      // cabinet at x -30 the right side is well inside the room and is still listed.
      EXPECT_EQ(got[i].parts, (std::vector<std::size_t>{0, 1, 2})) << c.what;
    }
  }
}

TEST(CheckRoom, ItemsAreCoveredOrRunInto) {
  Project p = project_in_room();
  // The fractions check the rounding in the message: the door ends at 1000 + 900.4 = 1900.4,
  // printed as 1900, and its top at 2000.6 is printed as 2001.
  p.room->items.push_back(item(ItemKind::Door, "Door", Side::Left, 1000, 900.4, 2000.6, 0, 0));
  p.room->items[0].depth = 300;  // the window sill keeps 300 mm clear
  // The door was pushed last, so back() is the door here. Its 700 mm of depth reach into the room
  // from the left wall.
  p.room->items.back().depth = 700;
  p.cabinets.push_back(Cabinet{.id = 2, .name = "Tall"});

  // Cabinet 1 stands in the door's way and has a shelf in front of the window; the pipe (x 2800 …
  // 2860) crosses the right side and the bottom of cabinet 2 but not its left side.
  std::vector<BuiltPart> parts = cabinet_parts(1, 0, 1000, 2000);
  // Cabinet 1 takes indices 0 to 2, cabinet 2 takes 3 to 5, and the shelf pushed below becomes 6.
  for (BuiltPart& b : cabinet_parts(2, 2450, 0, 2000)) parts.push_back(b);
  // Left at 2450 + 584 = 3034 this side would stand beyond the right wall and add a wall entry. At
  // 2820 it is inside both the room and the pipe. The bottom is shortened for the same reason.
  parts[4].box_origin[0] = 2820;
  parts[5].box_size[0] = 520;  // 2466 … 2986
  parts.push_back(part(1, {1100, 1000, 0.5}, {600, 16, 300}));

  // Entries come unit by unit, and within a unit in the order of the room's items, so the window
  // precedes the door although the shelf is the last part. Unlike a wall entry, an item entry
  // lists only the parts that overlap the item.
  std::vector<Issue> got = check_room(p, parts);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, "“Base” covers “Window” (1000–1800 mm along its wall, 900–2300 mm above the floor)");
  EXPECT_EQ(got[0].parts, (std::vector<std::size_t>{6}));
  EXPECT_EQ(got[1].message, "“Base” covers “Door” (1000–1900 mm along its wall, 0–2001 mm above the floor)");
  EXPECT_EQ(got[1].parts, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(got[2].message, "“Tall” runs into “Riser” (2800–2860 mm along its wall, 0–2700 mm above the floor)");
  EXPECT_EQ(got[2].parts, (std::vector<std::size_t>{4, 5}));
  for (const Issue& i : got) EXPECT_EQ(i.kind, "Room");
}

TEST(CheckRoom, AnOverlapOfHalfAMillimetreIsNoIssue) {
  Project p = project_in_room();
  p.room->items[0].depth = 200;  // the window keeps 200 mm in front of it clear
  // A side panel inside the room in front of the window whose back edge reaches 0.3 mm into that space.
  std::vector<BuiltPart> parts = {part(1, {1200, 1000, 199.7}, {16, 720, 560})};
  EXPECT_TRUE(check_room(p, parts).empty());
  // The window's space ends 200 mm from the wall, so the overlap grows from 0.3 to 0.6 mm and
  // passes the 0.5 mm limit.
  parts[0].box_origin[2] = 199.4;
  std::vector<Issue> got = check_room(p, parts);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, "“Base” covers “Window” (1000–1800 mm along its wall, 900–2300 mm above the floor)");
}

TEST(CheckRoom, TreePanelsCountWithTheirTopLevelBlock) {
  Project p = project_in_room();
  // With no cabinets left, the names can come only from the block or from the fallback. No object
  // has id 20, hence "Block 20".
  p.cabinets.clear();
  p.objects.push_back(Object{Block{.id = 10, .name = "Shelving", .children = {Object{FreePanel{.id = 11}}}}});
  // Parts of top-level objects come in their own groups, in order of first appearance.
  std::vector<BuiltPart> parts = {part(10, {100, 0, 0}, {600, 16, 300}, 11), part(20, {-5, 0, 0}, {10, 10, 10}),
                                  part(10, {100, 2690, 0}, {600, 16, 300}, 12)};
  set_language("en");
  std::vector<Issue> got = check_room(p, parts);
  ASSERT_EQ(got.size(), 2u);
  // The upper panel ends at 2690 + 16 = 2706, 6 above the ceiling. Parts 0 and 2 form one unit
  // although their panel ids differ and a part of another object lies between them.
  EXPECT_EQ(got[0].message, "“Shelving” goes 6 mm through the ceiling");
  EXPECT_EQ(got[0].parts, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(got[1].message, "“Block 20” goes 5 mm through the left wall");
  EXPECT_EQ(got[1].parts, (std::vector<std::size_t>{1}));
}

TEST(CheckRoom, NoRoomNoIssues) {
  Project p = project_in_room();
  std::vector<BuiltPart> parts = cabinet_parts(1, -100, -100, 5000);
  // Shows that these parts do break the rules, so the empty result after the reset can only come
  // from the missing room.
  EXPECT_FALSE(check_room(p, parts).empty());
  p.room.reset();
  EXPECT_TRUE(check_room(p, parts).empty());
  EXPECT_TRUE(check_room(project_in_room(), {}).empty());
}

}  // namespace
}  // namespace velk
