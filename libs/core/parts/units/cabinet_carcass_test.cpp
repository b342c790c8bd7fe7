/*
 * Checks the carcass through the whole cabinet expansion, with numbers worked out by hand for one
 * base cabinet. Each test changes a few fields of that cabinet, expands it and looks parts up by
 * name to compare their boxes, grooves and edges. Refusals are compared by message, and the helper
 * that returns the message also expects that no parts are left behind. The default cabinet is 600
 * × 720 × 560 mm with 16 mm boards, a 100 mm plinth and no doors, so the inner space is 568 × 588
 * mm.
 */
#include "core/parts/units/cabinet.h"

#include <cmath>
#include <limits>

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

// The list of names also fixes the order in which the carcass parts are appended.
TEST(CabinetCarcass, BuildsTheBaseCabinet) {
  const std::vector<BuiltPart> parts = expand(base_cabinet());
  EXPECT_EQ(part_names(parts), (std::vector<std::string>{"Left side", "Right side", "Bottom", "Top panel", "Plinth"}));
  // Holds the flat panel size, then the corner and extents of its box in the world. The right side
  // starts at 600 − 16 = 584, the top at 720 − 16 = 704, and the plinth at z = 560 − 16 = 544,
  // flush with the front.
  struct Want { std::string name; Pair size; Point origin, box; };
  const Want wants[] = {
      {"Left side", {560, 720}, {0, 0, 0}, {16, 720, 560}},
      {"Right side", {560, 720}, {584, 0, 0}, {16, 720, 560}},
      {"Bottom", {568, 560}, {16, 100, 0}, {568, 16, 560}},
      {"Top panel", {568, 560}, {16, 704, 0}, {568, 16, 560}},
      {"Plinth", {568, 100}, {16, 0, 544}, {568, 100, 16}},
  };
  for (const Want& w : wants) {
    const BuiltPart* part = find_part(parts, w.name);
    ASSERT_TRUE(part) << w.name;
    EXPECT_EQ(part->size, w.size) << w.name;
    EXPECT_EQ(part->box_origin, w.origin) << w.name;
    EXPECT_EQ(part->box_size, w.box) << w.name;
    EXPECT_EQ(part->object, 7u);
    EXPECT_EQ(part->kind, Kind::Body);
    EXPECT_FALSE(part->filler);
  }
  EXPECT_EQ(find_part(parts, "Left side")->texture, Texture::Vertical);
  EXPECT_EQ(find_part(parts, "Bottom")->texture, Texture::Horizontal);
}

// The position is added to each box, so the right side moves from x = 584 to 1584.
TEST(CabinetCarcass, BoxesAreRelativeToThePositionAndFrontsAreBanded) {
  Cabinet cab = base_cabinet();
  cab.position = {1000, 0, 50};
  cab.edge = "PVC 2";
  const std::vector<BuiltPart> parts = expand(cab);
  EXPECT_EQ(find_part(parts, "Right side")->box_origin, (Point{1584, 0, 50}));
  ASSERT_EQ(find_part(parts, "Left side")->edges.size(), 1u);
  // The front edge has a different segment number on upright panels (3) than on flat ones (2).
  EXPECT_EQ(find_part(parts, "Left side")->edges[0].segment, 3u);
  EXPECT_EQ(find_part(parts, "Bottom")->edges[0].segment, 2u);
  // The plinth is made without a banding even when the cabinet has one.
  EXPECT_TRUE(find_part(parts, "Plinth")->edges.empty());
}

TEST(CabinetCarcass, LegsCarryShortSidesAndNoPlinthBoard) {
  Cabinet cab = base_cabinet();
  cab.legs = true;
  const std::vector<BuiltPart> parts = expand(cab);
  // The sides lose the plinth height, 720 − 100 = 620, and start at y = 100.
  EXPECT_EQ(find_part(parts, "Left side")->size, (Pair{560, 620}));
  EXPECT_EQ(find_part(parts, "Left side")->box_origin[1], 100);
  EXPECT_FALSE(find_part(parts, "Plinth"));
  // With legs there is no front plinth board, so asking for a back one must be refused.
  cab.plinth_back = true;
  EXPECT_EQ(refusal(cab), "cabinet 7 “Base”: a back plinth needs a plinth board (a plinth without legs)");
}

// One partition makes two sections, numbered from 0, left to right.
TEST(CabinetCarcass, PartitionsMakeSectionsForShelves) {
  Cabinet cab = base_cabinet();
  cab.partitions = {300};
  cab.shelves = {{0, 0}, {1, 200}};
  const std::vector<BuiltPart> parts = expand(cab);
  const BuiltPart* partition = find_part(parts, "Partition");
  ASSERT_TRUE(partition);
  // The partition stands on the bottom board at 100 + 16 = 116 and fills the inner height of 588.
  EXPECT_EQ(partition->box_origin, (Point{300, 116, 0}));
  EXPECT_EQ(partition->box_size, (Point{16, 588, 560}));
  const BuiltPart* left = find_part(parts, "Shelf", 0);
  const BuiltPart* right = find_part(parts, "Shelf", 1);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->box_origin, (Point{16, 116, 0}));  // a shelf at 0 lies on the bottom
  // From the left side's inner face at 16 to the partition at 300.
  EXPECT_EQ(left->box_size[0], 284);
  // The second section starts behind the partition, at 300 + 16, and the shelf height of 200 is
  // added to 116. Its width is 584 − 316 = 268.
  EXPECT_EQ(right->box_origin, (Point{316, 316, 0}));
  EXPECT_EQ(right->box_size[0], 268);
}

TEST(CabinetCarcass, BackInGroovesAndNailedOn) {
  Cabinet cab = base_cabinet();
  cab.back = "HDF 4";
  const BuiltPart nailed = *find_part(expand(cab), "Back panel");
  EXPECT_EQ(nailed.kind, Kind::Back);
  // A nailed back lies behind the carcass, so z is minus its thickness, and its height of 620
  // leaves out the plinth.
  EXPECT_EQ(nailed.box_origin, (Point{0, 100, -4}));
  EXPECT_EQ(nailed.box_size, (Point{600, 620, 4}));

  cab.back_groove = BackGroove{.offset = 16, .depth = 8};  // width 4 + 1
  const std::vector<BuiltPart> parts = expand(cab);
  const BuiltPart* back = find_part(parts, "Back panel");
  ASSERT_TRUE(back);
  // The panel enters the 8 mm grooves by 7, which gives 16 − 7 = 9 and 116 − 7 = 109. It is
  // centred in the 5 mm groove width, hence 16.5.
  EXPECT_EQ(back->box_origin, (Point{9, 109, 16.5}));
  EXPECT_EQ(back->box_size, (Point{582, 602, 4}));
  const BuiltPart* left = find_part(parts, "Left side");
  ASSERT_EQ(left->grooves.size(), 1u);
  EXPECT_EQ(left->grooves[0].name, "Back panel groove");
  // The path follows one edge of the groove. On a side that is offset plus width, 16 + 5 = 21,
  // while on the bottom it is the offset itself, 16.
  EXPECT_EQ(left->grooves[0].path, (std::array<Pair, 2>{Pair{21, 0}, Pair{21, 720}}));
  EXPECT_EQ(left->grooves[0].across, (Pair{0, 5}));
  EXPECT_EQ(left->grooves[0].z, (Pair{0, 8}));
  // The right side and the top are cut from the far face, so their grooves span 8 to 16 instead of
  // 0 to 8.
  EXPECT_EQ(find_part(parts, "Right side")->grooves[0].z, (Pair{8, 16}));
  EXPECT_EQ(find_part(parts, "Bottom")->grooves[0].path, (std::array<Pair, 2>{Pair{0, 16}, Pair{568, 16}}));
  EXPECT_EQ(find_part(parts, "Top panel")->grooves[0].z, (Pair{8, 16}));

  // A groove exactly as wide as the back is accepted; only a narrower one is refused.
  cab.back_groove->width = 4;
  EXPECT_TRUE(find_part(expand(cab), "Back panel"));
  cab.back = std::nullopt;  // a groove without a back is ignored
  EXPECT_TRUE(find_part(expand(cab), "Left side")->grooves.empty());
}

TEST(CabinetCarcass, RailsReplaceTheTop) {
  Cabinet cab = base_cabinet();
  cab.rails = 100;
  cab.back = "HDF 4";
  cab.back_groove = BackGroove{.offset = 16, .depth = 8, .width = 4};
  std::vector<BuiltPart> parts = expand(cab);
  EXPECT_FALSE(find_part(parts, "Top panel"));
  // A flat front rail ends at the front edge, so it starts at 560 − 100 = 460, with its top level
  // with the cabinet's.
  EXPECT_EQ(find_part(parts, "Front rail")->box_origin, (Point{16, 704, 460}));
  EXPECT_EQ(find_part(parts, "Back rail")->box_size, (Point{568, 16, 100}));
  EXPECT_EQ(find_part(parts, "Back rail")->grooves.size(), 1u);

  // The groove has to go first, because rails on edge are refused together with one.
  cab.back_groove = std::nullopt;
  cab.upright_rails = true;
  parts = expand(cab);
  // On edge, the 100 mm is height: the rail starts at 720 − 100 = 620 and is one board thick, from
  // z = 544.
  EXPECT_EQ(find_part(parts, "Front rail")->box_origin, (Point{16, 620, 544}));
  EXPECT_EQ(find_part(parts, "Back rail")->box_size, (Point{568, 100, 16}));
}

TEST(CabinetCarcass, OpenBottomHasABackRail) {
  Cabinet cab = base_cabinet();
  cab.open_bottom = true;
  const std::vector<BuiltPart> parts = expand(cab);
  EXPECT_FALSE(find_part(parts, "Bottom"));
  // The rail's lower edge is 128 mm above the 100 mm plinth.
  EXPECT_EQ(find_part(parts, "Bottom back rail")->box_origin, (Point{16, 228, 0}));
}

TEST(CabinetCarcass, RefusesWhatDoesNotFit) {
  // An edit is a plain function pointer, so the lambdas cannot capture anything.
  struct Case { void (*edit)(Cabinet&); std::string want; };
  // Many cases sit just past a limit. A height of 130 leaves 130 − 100 − 32 = −2 inside, a shelf
  // at 573 needs 589 of 588, and one at 490 under rails on edge needs 506 of 504. Of two
  // partitions at 300, the second falls before 316, where the space is free again.
  const Case cases[] = {
      {[](Cabinet& c) { c.material = "Oak"; }, "no material “Oak”"},
      {[](Cabinet& c) { c.edge = "ABS"; }, "no edge banding “ABS”"},
      {[](Cabinet& c) { c.box_edge = "ABS"; }, "no edge banding “ABS”"},
      {[](Cabinet& c) { c.width = 60; },
       "size 60×720×560: this looks like centimetres or metres; sizes are millimetres (a 60 cm unit is 600)"},
      {[](Cabinet& c) { c.height = 130; }, "size 600×130×560 with 16 mm boards and a 100 mm plinth leaves no inner space"},
      {[](Cabinet& c) { c.plinth = -1; }, "size 600×720×560 with 16 mm boards and a -1 mm plinth leaves no inner space"},
      {[](Cabinet& c) { c.back = "Glass"; }, "no material “Glass”"},
      {[](Cabinet& c) { c.back = "HDF 4", c.back_groove = BackGroove{.offset = 16, .depth = 8, .width = 3}; },
       "back panel groove: 3 mm is narrower than the 4 mm back panel"},
      {[](Cabinet& c) { c.back = "HDF 4", c.back_groove = BackGroove{.offset = 16, .depth = 16}; },
       "back panel groove: offset 16 mm and depth 16 mm do not fit 16 mm boards 560 mm deep"},
      {[](Cabinet& c) { c.back = "HDF 4", c.back_groove = BackGroove{.offset = 16, .depth = 8}, c.hangers = true; },
       "hangers take 22.5 mm behind the back panel: its groove must be at least that far from the back edge, not 16 mm"},
      {[](Cabinet& c) { c.hangers = true, c.height = 200; }, "hangers (37×100 mm) do not fit inside 568×68 mm"},
      {[](Cabinet& c) { c.open_bottom = true, c.height = 230, c.plinth = 0; },
       "the open bottom's back rail (96 mm, 128 mm up) does not fit a unit 230 mm high"},
      {[](Cabinet& c) { c.rails = 300; }, "rails 300 mm wide do not fit a cabinet 560 mm deep"},
      {[](Cabinet& c) { c.rails = 100, c.back = "HDF 4", c.back_groove = BackGroove{.offset = 96, .depth = 8, .width = 4}; },
       "back panel groove at 100 mm does not fit the 100 mm back rail"},
      {[](Cabinet& c) { c.rails = 600, c.upright_rails = true; },
       "rails 600 mm tall on edge do not fit a cabinet 588 mm high inside"},
      {[](Cabinet& c) { c.rails = 100, c.upright_rails = true, c.back = "HDF 4", c.back_groove = BackGroove{}; },
       "rails on edge take a back panel nailed on the back, not one in grooves"},
      {[](Cabinet& c) { c.rails = 100, c.upright_rails = true, c.drawers = {150}; },
       "rails on edge leave no room for the top drawer: lay them flat"},
      {[](Cabinet& c) { c.plinth_recess = 550; }, "a plinth recessed by 550 mm does not fit a cabinet 560 mm deep"},
      {[](Cabinet& c) { c.plinth_recess = 530, c.plinth_back = true; },
       "a back plinth does not fit behind a front one recessed by 530 mm"},
      {[](Cabinet& c) { c.partitions = {300, 300}; }, "a partition at 300 mm does not fit (free from 316 to 568 mm)"},
      {[](Cabinet& c) { c.partitions = {16}; }, "the partitions leave a section 0 mm wide"},
      {[](Cabinet& c) { c.shelves = {{1, 0}}; }, "no section 1 (there are 1)"},
      {[](Cabinet& c) { c.shelves = {{0, 573}}; }, "a shelf at 573 mm does not fit (inside is 588 mm)"},
      {[](Cabinet& c) { c.shelves = {{0, -1}}; }, "a shelf at -1 mm does not fit (inside is 588 mm)"},
      {[](Cabinet& c) { c.rails = 100, c.upright_rails = true, c.shelves = {{0, 490}}; },
       "a shelf at 490 mm does not fit (inside is 504 mm)"},
      {[](Cabinet& c) { c.drawers = {150}, c.shelves = {{0, 100}}; },
       "a shelf at 100 mm falls into the drawer zone (up to 138 mm)"},
  };
  for (const Case& c : cases) {
    // A fresh cabinet for each case, so that no edit carries over into the next.
    Cabinet cab = base_cabinet();
    c.edit(cab);
    // The table holds bare messages; the prefix with the id and name is the same for all of them.
    EXPECT_EQ(refusal(cab), "cabinet 7 “Base”: " + c.want);
  }
}

// The counterpart of the refusal at 573: 572 + 16 is exactly 588, and the shelf lies at 116 + 572
// = 688.
TEST(CabinetCarcass, ShelfAtTheTopEdgeOfTheRoomFits) {
  Cabinet cab = base_cabinet();
  cab.shelves = {{0, 572}};
  EXPECT_EQ(find_part(expand(cab), "Shelf")->box_origin[1], 688);
}

TEST(CabinetCarcass, RefusesNumbersThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // NaN and infinity may be stopped by different checks, so each has its own expected text. An
  // infinite width passes the comparison for inner space and is then named, while an infinite
  // plinth makes the inner height negative and stops there.
  struct Case { void (*edit)(Cabinet&, double); std::string want_nan, want_inf; };
  const Case cases[] = {
      {[](Cabinet& c, double v) { c.width = v; }, "leaves no inner space", "width is not a finite number: inf"},
      {[](Cabinet& c, double v) { c.depth = v; }, "leaves no inner space", "depth is not a finite number: inf"},
      {[](Cabinet& c, double v) { c.plinth = v; }, "leaves no inner space", "leaves no inner space"},
      {[](Cabinet& c, double v) { c.door_gap = v; }, "door_gap is not a finite number: NaN", "door_gap is not a finite number: inf"},
      {[](Cabinet& c, double v) { c.position[0] = v; }, "position x is not a finite number", "position x is not a finite number"},
      {[](Cabinet& c, double v) { c.partitions = {v}; }, "partition 0 is not a finite number", "partition 0 is not a finite number"},
      {[](Cabinet& c, double v) { c.shelves = {{0, v}}; }, "shelf 0 is not a finite number", "shelf 0 is not a finite number"},
      {[](Cabinet& c, double v) { c.drawers = {v}; }, "drawer 0 is not a finite number", "drawer 0 is not a finite number"},
      {[](Cabinet& c, double v) { c.plinth_recess = v; }, "plinth_recess is not a finite number", "plinth_recess is not a finite number"},
      {[](Cabinet& c, double v) { c.rotation = v; }, "rotation is not a finite number", "rotation is not a finite number"},
      {[](Cabinet& c, double v) { c.handle = Handle{.dx = v}; }, "handle dx is not a finite number", "handle dx is not a finite number"},
  };
  for (const Case& c : cases) {
    for (double v : {nan, inf}) {
      Cabinet cab = base_cabinet();
      c.edit(cab, v);
      const std::string& want = std::isnan(v) ? c.want_nan : c.want_inf;
      // Only a fragment is looked for, so the prefix and the rest of the message may vary.
      EXPECT_NE(refusal(cab).find(want), std::string::npos) << refusal(cab);
    }
  }
}

TEST(CabinetCarcass, BoundsTheCountsThatDriveItsLoops) {
  Cabinet cab = base_cabinet();
  // The count must be refused before anything loops over it; the value still fits an unsigned
  // 32-bit number.
  cab.doors = 4'000'000'000u;
  cab.door_gap = 0;
  EXPECT_EQ(refusal(cab), "cabinet 7 “Base”: too many doors: 4000000000 (at most 100)");
  cab = base_cabinet();
  // One more than the limit, with default shelves, so that the count alone is what gets refused.
  cab.shelves.assign(1001, Shelf{});
  EXPECT_EQ(refusal(cab), "cabinet 7 “Base”: too many shelves: 1001 (at most 1000)");
}

}  // namespace
}  // namespace velk
