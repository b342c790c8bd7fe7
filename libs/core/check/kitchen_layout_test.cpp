/*
 * Checks the layout notes, wall lines, run summary and cut-out entries against exact messages and
 * part numbers. Most cases use hand-made units of one box each, so the distances can be worked out
 * from the arguments. The wall run test builds real cabinets instead, because that path starts
 * from the project. Many cases sit right on a tolerance, so a change from "more than" to "at
 * least" shows here.
 */
#include "core/check/kitchen_layout.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/check/testing/parts.h"

namespace velk {
namespace {

using test::board;

// A unit as one body part filling its box (along X from `from`, 560 deep from the back wall).
struct Unit {
  Cabinet cabinet;
  BuiltPart part;
};
// The defaults give a floor unit. With rotation 0 the back is at z 0, so such units share one wall
// line and are compared with each other.
Unit unit(Id id, std::string name, double from, double to, double bottom = 0, double height = 720, double rotation = 0) {
  Unit u;
  u.cabinet.id = id;
  u.cabinet.name = std::move(name);
  u.cabinet.rotation = rotation;
  u.part = board("Side", {from, bottom, 0}, {to - from, height, 560}, Kind::Body, id);
  return u;
}

// Cabinets and parts are filled in step, so a part number in an expected issue is the unit's place
// in the argument list.
std::vector<Issue> notes(const std::vector<Unit>& units) {
  std::vector<Cabinet> cabinets;
  std::vector<BuiltPart> parts;
  for (const Unit& u : units) {
    cabinets.push_back(u.cabinet);
    parts.push_back(u.part);
  }
  return layout_notes(cabinets, parts);
}

TEST(LayoutNotes, GapsBetweenNeighbours) {
  EXPECT_EQ(notes({unit(1, "Sink", 0, 600), unit(2, "Drawers", 604, 1204)}),
            (std::vector<Issue>{{"Layout", "4 mm gap along the wall between “Sink” and “Drawers”", {0, 1}}}));
  // 602 − 600 is exactly 2, and only a larger gap is noted. In the next case the units overlap,
  // 580 − 600 = −20, which gives no gap note either.
  EXPECT_TRUE(notes({unit(1, "Sink", 0, 600), unit(2, "Drawers", 602, 1202)}).empty());
  EXPECT_TRUE(notes({unit(1, "Sink", 0, 600), unit(2, "Drawers", 580, 1180)}).empty());
  // A unit on a 400 mm plinth is neither a floor nor a wall unit.
  EXPECT_TRUE(notes({unit(1, "Sink", 0, 600), unit(2, "Raised", 700, 1300, 400), unit(3, "End", 600, 1200)}).empty());
  // Listed out of order along the wall: sorted by where they start.
  const auto sorted = notes({unit(1, "Right", 610, 1210), unit(2, "Left", 0, 600)});
  ASSERT_EQ(sorted.size(), 1u);
  EXPECT_EQ(sorted[0].message, "10 mm gap along the wall between “Left” and “Right”");
  // Part numbers follow the order along the wall, not the list: “Left” is part 1 and comes first.
  EXPECT_EQ(sorted[0].parts, (std::vector<std::size_t>{1, 0}));
}

TEST(LayoutNotes, WallUnitsThatLineUpWithNothingBelow) {
  const auto floor = std::vector<Unit>{unit(1, "A", 0, 600), unit(2, "B", 600, 1200)};
  auto with = [&](Unit w) {
    auto all = floor;
    all.push_back(std::move(w));
    return notes(all);
  };
  // Both sides lie 300 mm from two edges: 300 from 0 and 600, 900 from 600 and 1200. Of equally
  // near edges the first listed wins, hence 0 and 600 in the message.
  EXPECT_EQ(with(unit(3, "Wall", 300, 900, 1400)),
            (std::vector<Issue>{{"Layout",
                                 "“Wall” (300–900 mm along the wall) lines up with no unit below: the nearest edges "
                                 "below are at 0 and 600 mm",
                                 {2}}}));
  // One matching side is enough: 0 meets the start of “A”, though 900 is still 300 mm from the
  // nearest edge.
  EXPECT_TRUE(with(unit(3, "Wall", 0, 900, 1400)).empty());
  EXPECT_TRUE(with(unit(3, "Far", 1300, 1900, 1400)).empty());  // over no floor unit
  // The same span as the first case, which does get a note, so only the blind corner setting can
  // silence it.
  Unit blind = unit(3, "Blind", 300, 900, 1400);
  blind.cabinet.blind = Blind{};
  EXPECT_TRUE(with(blind).empty());
}

TEST(UnitsAlongWalls, QuarterTurnsAndLines) {
  struct Case {
    double rotation;
    int quarter;
  };
  // The turn is rounded to the nearest quarter after whole turns are taken off: 450 leaves 90, so
  // 1; 45 / 90 = 0.5 rounds up to 1; −90 becomes 270, so 3.
  for (const Case& c : {Case{90, 1}, Case{450, 1}, Case{45, 1}, Case{-90, 3}, Case{180, 2}, Case{360, 0}}) {
    const Unit u = unit(1, "U", 0, 600, 0, 720, c.rotation);
    const auto lines = units_along_walls(std::vector<Cabinet>{u.cabinet}, std::vector<BuiltPart>{u.part});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quarter, c.quarter) << c.rotation;
  }
  // Two runs along the back wall with their backs at z 0 and 620: two lines, both "back".
  Unit near = unit(1, "Near", 0, 600), far = unit(2, "Far", 0, 600);
  far.part.box_origin[2] = 620;
  Project project;
  project.cabinets = {near.cabinet, far.cabinet};
  const auto lines = units_along_walls(project.cabinets, std::vector<BuiltPart>{near.part, far.part});
  EXPECT_EQ(lines.size(), 2u);
}

TEST(KitchenWallRuns, MeasuredFromTheRoomCorner) {
  Project p;
  p.materials = {Material{.name = "Board 16", .thickness = 16}};
  Cabinet back{.id = 1, .name = "Back unit", .width = 600, .height = 720, .depth = 560, .material = "Board 16"};
  back.position = {100, 0, 50};
  Cabinet left = back;
  left.id = 2;
  left.name = "Left unit";
  left.position = {100, 0, 650};
  left.rotation = 90;
  Cabinet hung = back;
  hung.id = 3;
  hung.name = "Hung";
  hung.position = {700, 1400, 50};
  // The left unit comes first so that its wall line is found first; the back wall leads the result
  // only through the final sort.
  p.cabinets = {left, back, hung};
  const auto walls = kitchen_wall_runs(p, {100, 0, 50});
  ASSERT_TRUE(walls) << walls.error();
  ASSERT_EQ(walls->size(), 2u);
  EXPECT_EQ((*walls)[0].wall, "back");
  EXPECT_EQ((*walls)[0].units,
            (std::vector<PlanUnit>{{"Back unit", "base", 0, 600, 600}, {"Hung", "wall", 600, 1200, 600}}));
  // Base and wall units keep separate ends, both measured from the corner at x 100. The hung unit
  // starts at 700 and is 600 wide, so it ends at 1300 − 100 = 1200 and leaves the base end at 600.
  EXPECT_EQ((*walls)[0].base_end, 600);
  EXPECT_EQ((*walls)[0].wall_end, 1200);
  EXPECT_EQ((*walls)[1].wall, "left");
  EXPECT_EQ((*walls)[1].wall_end, 0);
  // Without its material the project cannot be built, and both functions hand back that failure
  // instead of an empty list.
  p.materials.clear();
  EXPECT_FALSE(kitchen_wall_runs(p, {0, 0, 0}));
  EXPECT_FALSE(kitchen_layout_notes(p));
}

TEST(CheckCutouts, CutOutOverTheSidesBelow) {
  Project p;
  p.cabinets = {Cabinet{.id = 1, .name = "Sink unit"}};
  p.countertops = {Countertop{.id = 5, .name = "Top"}};
  // A countertop lying flat at y 720: its plane's y runs along world z.
  BuiltPart top = board("Countertop", {0, 720, 0}, {1200, 600, 38}, Kind::Body, 5);
  top.frame = Frame{{0, 720, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  // The box is in world axes, unlike the size given to the board: the 38 mm thickness runs along Y
  // and the 600 mm depth along Z.
  top.box_size = {1200, 38, 600};
  for (const Seg& s : test::rect_contour(500, 400)) {  // the sink's cut-out from (350, 100)
    auto line = std::get<SegLine>(s);
    top.segs.push_back(SegLine{{line.a[0] + 350, line.a[1] + 100}, {line.b[0] + 350, line.b[1] + 100}});
  }
  const std::vector<BuiltPart> parts{top,
                                     board("Left side", {340, 0, 0}, {16, 720, 560}, Kind::Body, 1),   // 6 under the cut-out
                                     board("Right side", {849, 0, 0}, {16, 720, 560}, Kind::Body, 1),  // 1 under it
                                     board("Low side", {600, 0, 0}, {16, 718, 560}, Kind::Body, 1),    // 2 below the top
                                     board("Door", {400, 0, 560}, {16, 720, 16}, Kind::Door, 1)};
  // The cut-out covers x 350–850 and z 100–500. The left side ends at x 356, so it overlaps by 6
  // mm; the right side starts at 849, and exactly 1 mm is not enough. The low side's top at 718
  // misses 720 by more than the tolerance, and the door is not a body part.
  const auto issues = check_cutouts(p, parts);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0], (Issue{"Cutout",
                              "a cut-out in “Countertop” lies over “Left side” below: the sink or hob will not fit",
                              {0, 1}}));
}

}  // namespace
}  // namespace velk
