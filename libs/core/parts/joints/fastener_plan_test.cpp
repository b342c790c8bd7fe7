/*
 * Checks the spacing rule, the bounds on definitions and the choice of fastener for each joint,
 * down to exact positions and error texts. Parts are boards placed by hand. carcass() puts the two
 * sides at indices 0 and 1, the bottom at 2 and the top at 3, so boards added later start at 4,
 * and the expected joints are written with these indices. A change in the order in which joints
 * are found, or in the wording of a message, therefore shows up here.
 */
#include "core/parts/joints/fastener_plan.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/parts/testing/boards.h"
#include "core/i18n/language.h"
#include "core/i18n/translate.h"
#include "core/model/fastener_defs.h"
#include "core/model/queries.h"

namespace velk {
namespace {

using testing_boards::board;
using testing_boards::builtin;
using testing_boards::carcass;

// The gaps are whole multiples of 32 and the rest is split between the ends. At 560 the gap is 448
// = 14 × 32, leaving 112, or 56 at each end; at 1200 the three gaps are 352 = 11 × 32, leaving
// 144, or 72 at each end.
TEST(FastenerPositions, SpacingRule) {
  struct Case {
    std::string def;
    double length;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"Confirmat 7x50", 560, {56, 504}},
      {"Confirmat 7x50", 1200, {72, 424, 776, 1128}},
      {"Confirmat 7x50", 90, {45}},
      {"Confirmat 7x50", 100, {50}},  // no span left between the offsets
      {"Shelf support 5", 500, {58, 442}},
      {"Dowel 8x30", 64.5, {32, 32.5}},  // the pitch rounds down to 0: spread evenly
  };
  for (const Case& c : cases) EXPECT_EQ(fastener_positions(builtin(c.def), c.length), c.want) << c.def << " " << c.length;
}

// One definition is changed step by step, so each expectation depends on the values set before it.
TEST(FastenerPositions, CountIsClampedAndStepOfZeroTakesTheLeast) {
  Def def{.name = "Test", .offset = 0, .step = 0, .min = 3, .max = 5, .grid = 0};
  // A step of 0 asks for no particular gap, so min decides: three fasteners over 100.
  EXPECT_EQ(fastener_positions(def, 100), (std::vector<double>{0, 50, 100}));
  def.step = 1;
  // A step of 1 asks for ceil(100 / 1) + 1 = 101 fasteners, and max holds them to 5.
  EXPECT_EQ(fastener_positions(def, 100).size(), 5u);
  def.step = 1e-300;  // a count far beyond any integer still ends at max
  EXPECT_EQ(fastener_positions(def, 100).size(), 5u);
  def.min = 0;
  def.max = 0;  // both raised to 2
  EXPECT_EQ(fastener_positions(def, 100), (std::vector<double>{0, 100}));
  // Unchecked definitions are still held within the bounds.
  def.max = std::numeric_limits<std::uint32_t>::max();
  // The tiny step is still set, so the count goes right up to the limit: 1000, not the 4294967295
  // that max allows.
  EXPECT_EQ(fastener_positions(def, 100).size(), max_fasteners_per_joint);
}

// Covers both sides of each limit where it can: values just inside pass, values just outside fail
// with their exact message.
TEST(CheckFastenerDef, RefusesCountsBeyondTheBoundsAndNumbersThatAreNotFinite) {
  for (const Def& def : builtin_fastener_defs()) {
    EXPECT_TRUE(check_fastener_def(def)) << def.name;
    EXPECT_LE(holes_per_fastener(def) * def.max, 100u) << def.name;  // far inside the bound
  }
  const HoleDef face_hole{.panel = "a", .dir = {-1, 0, 0}, .diameter = 5, .depth = 10};
  const HoleDef edge_hole{.panel = "b", .dir = {1, 0, 0}, .diameter = 5, .depth = 10};
  // Rows drill only the face panel and only with a grid: 20 edge holes and 20 face holes with 4
  // extra rows each make 120 holes per fastener.
  std::vector<HoleDef> mixed_holes(20, edge_hole);
  mixed_holes.insert(mixed_holes.end(), 20, face_hole);
  // 20 edge holes count once and 20 face holes count 1 + 4 times: 20 + 100 = 120.
  EXPECT_EQ(holes_per_fastener({.holes = mixed_holes, .grid = 32, .rows = {2, 2}}), 120u);
  // 120 × 833 = 99,960 is the last count that fits under 100,000; the case with max 834 below
  // makes 100,080 and is refused.
  EXPECT_TRUE(check_fastener_def({.name = "Mixed", .holes = mixed_holes, .min = 2, .max = 833, .grid = 32, .rows = {2, 2}}));
  // Without a grid the rows drill nothing: 100 holes at up to 1000 fasteners is the bound itself.
  EXPECT_TRUE(check_fastener_def({.name = "Full", .holes = std::vector<HoleDef>(100, face_hole), .min = 2, .max = 1000,
                                  .grid = 0, .rows = {100, 100}}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Def def;
    std::string message;
  };
  // Each definition breaks one rule, and the checks before that rule must pass for the expected
  // message to appear. Finite numbers are checked before the counts, and the product of holes and
  // fasteners comes last.
  const Case cases[] = {
      {{.name = "Big", .min = 2, .max = 4000000000}, "fastener “Big”: max 4000000000 is more than 1000 fasteners per joint"},
      {{.name = "Big", .min = 1001, .max = 1001}, "fastener “Big”: min 1001 is more than 1000 fasteners per joint"},
      {{.name = "Odd", .min = 6, .max = 3}, "fastener “Odd”: max 3 is below min 6"},
      {{.name = "Rows", .min = 2, .max = 2, .rows = {0, 101}}, "fastener “Rows”: rows 101 is more than 100"},
      {{.name = "Step\rA-1", .step = nan}, "fastener “Step”: step NaN is not a finite number"},
      {{.name = "Grid", .grid = inf}, "fastener “Grid”: grid inf is not a finite number"},
      {{.name = "Hole", .holes = {HoleDef{.panel = "a", .depth = -inf}}}, "fastener “Hole”: hole depth -inf is not a finite number"},
      {{.name = "Holes", .holes = std::vector<HoleDef>(101, face_hole)}, "fastener “Holes”: 101 holes is more than 100 holes per fastener"},
      // 100 face holes, each with 4 extra rows, at up to 1000 fasteners.
      {{.name = "Crafted", .holes = std::vector<HoleDef>(100, face_hole), .min = 1000, .max = 1000, .grid = 32, .rows = {2, 2}},
       "fastener “Crafted”: up to 500000 holes per joint is more than 100000"},
      {{.name = "Mixed", .holes = mixed_holes, .min = 2, .max = 834, .grid = 32, .rows = {2, 2}},
       "fastener “Mixed”: up to 100080 holes per joint is more than 100000"},
  };
  for (const Case& c : cases) {
    const Status s = check_fastener_def(c.def);
    // Stops here on a definition that wrongly passes, so that error() is read only from a failure.
    ASSERT_FALSE(s) << c.message;
    EXPECT_EQ(s.error(), c.message);
  }
}

// The id 7 must be the one given to carcass() and board(), since a unit's parts are found by their
// object id. Passing nullopt makes a cabinet that names no fastener.
Project cabinet_project(std::optional<std::string> fastener) {
  Project p;
  p.materials = {testing_boards::chipboard};
  Cabinet cab{.id = 7, .name = "Base", .fastener = std::move(fastener), .width = 600, .height = 720, .depth = 560,
              .material = "Chipboard 16"};
  p.cabinets = {cab};
  return p;
}

// Adds one board for each reason to be left out: a drawer part by its name, a door by its kind and
// a side by belonging to unit 8. The oven shelf stays in, but without supports.
TEST(PlanFastenerHoles, UnitJointsGetTheUnitDefinitionAndShelvesGetSupports) {
  std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
  parts.push_back(board(translate("Shelf"), 7, {16, 300, 0}, {568, 16, 500}));
  parts.push_back(board("Oven shelf", 7, {16, 400, 0}, {568, 16, 500}));
  parts.push_back(board("Side of drawer", 7, {16, 16, 0}, {16, 100, 400}));  // never joined
  BuiltPart door = board("Door", 7, {0, 0, 560}, {600, 720, 16});
  door.kind = Kind::Door;
  parts.push_back(door);
  parts.push_back(board("Side", 8, {600, 0, 0}, {16, 720, 560}));  // another unit's

  // Indices 6, 7 and 8 are the drawer side, the door and the other unit's side.
  EXPECT_EQ(carcass_part_indices(parts, 7), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));

  const auto plan = plan_fastener_holes(cabinet_project("Confirmat 7x50"), parts);
  ASSERT_TRUE(plan) << plan.error();
  std::vector<std::pair<std::size_t, std::string>> got;
  // Keeps only the edge panel and the definition's name. The list runs 2, 3, 4, 5 for the left
  // side and then again for the right side.
  for (const PlannedFastener& f : *plan) got.emplace_back(f.joint.b, f.def.name);
  const std::vector<std::pair<std::size_t, std::string>> want{
      {2, "Confirmat 7x50"}, {3, "Confirmat 7x50"},  {4, "Shelf support 5"}, {5, "Confirmat 7x50"},
      {2, "Confirmat 7x50"}, {3, "Confirmat 7x50"},  {4, "Shelf support 5"}, {5, "Confirmat 7x50"}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(plan->front().positions, (std::vector<double>{56, 504}));
  // The third entry is the shelf, 500 deep: the gap is 384 = 12 × 32, which leaves 58 at each end.
  EXPECT_EQ((*plan)[2].positions, (std::vector<double>{58, 442}));

  // Without a shelf-support definition the shelves take the unit's fastener.
  Project own = cabinet_project("Confirmat 7x50");
  // Once a project has definitions of its own, the built-in ones are no longer found, so the
  // lookup of "Shelf support 5" comes back empty.
  own.fastener_defs = {builtin("Confirmat 7x50")};
  const auto plain = plan_fastener_holes(own, parts);
  ASSERT_TRUE(plain);
  for (const PlannedFastener& f : *plain) EXPECT_EQ(f.def.name, "Confirmat 7x50");
}

// Built shelves are known by their English key, a shelf the user named by its name in any of the
// languages: the plan is the same whatever the language.
TEST(PlanFastenerHoles, ShelvesAreKnownInEveryLanguage) {
  for (const char* code : {"en", "ru", "uz"}) {
    set_language(code);
    std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
    parts.push_back(board("Shelf", 7, {16, 300, 0}, {568, 16, 500}));
    parts.push_back(board("Oven shelf", 7, {16, 400, 0}, {568, 16, 500}));
    for (const char* own : {"Полка для книг", "Tokcha"}) {
      // The list holds 6 parts when the first named shelf is added and 7 for the second, so they
      // sit at heights 500 and 600, clear of each other and of the shelves below.
      BuiltPart named = board("Shelf", 7, {16, 500 + 100.0 * (parts.size() - 6), 0}, {568, 16, 500});
      named.name = own;
      // With the key cleared the part is known only by its own name, which is Russian or Uzbek
      // whatever language is set.
      named.name_key.clear();
      parts.push_back(named);
    }
    const auto plan = plan_fastener_holes(cabinet_project("Confirmat 7x50"), parts);
    // Set back before any assertion, since a failing ASSERT leaves the test at once and would
    // leave the language changed for later tests.
    set_language("en");
    ASSERT_TRUE(plan) << code;
    // Six edge panels (bottom, top and four shelves) each meet two sides. Entries 2 to 5 are the
    // four shelves on the first side, the oven shelf being entry 3.
    ASSERT_EQ(plan->size(), 12u) << code;
    EXPECT_EQ((*plan)[2].def.name, "Shelf support 5") << code;
    EXPECT_EQ((*plan)[3].def.name, "Confirmat 7x50") << code;
    EXPECT_EQ((*plan)[4].def.name, "Shelf support 5") << code;
    EXPECT_EQ((*plan)[5].def.name, "Shelf support 5") << code;
  }
}

// A name that is not found and a definition out of bounds both refuse the whole plan, while a
// cabinet that names no fastener simply adds nothing.
TEST(PlanFastenerHoles, UnknownOrUnusableDefinitionsRefuseThePlan) {
  const std::vector<BuiltPart> parts = carcass(7, 600, 720, 560);
  const auto missing = plan_fastener_holes(cabinet_project("Glue"), parts);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "no fastener “Glue” in the catalogue");

  Project huge = cabinet_project("Screw");
  // With step 1 and such a max, only the check ahead of the spacing rule makes this an error; the
  // rule alone would quietly stop at 1000.
  huge.fastener_defs = {Def{.name = "Screw", .step = 1, .min = 2, .max = 4000000000}};
  const auto refused = plan_fastener_holes(huge, parts);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "fastener “Screw”: max 4000000000 is more than 1000 fasteners per joint");

  EXPECT_TRUE(plan_fastener_holes(cabinet_project(std::nullopt), parts).value().empty());
}

// The project has no cabinets or corner units, so the whole plan comes from the instances. Of the
// five, only the first two join panels that exist and meet.
TEST(PlanFastenerHoles, InstancesJoinTreePanelsEitherWayRound) {
  std::vector<BuiltPart> parts{board("Side", 1, {0, 0, 0}, {16, 720, 560}), board("Shelf", 1, {16, 300, 0}, {568, 16, 500}),
                               board("Loose", 1, {300, 0, 0}, {16, 100, 100})};
  parts[0].panel = 10;
  parts[1].panel = 11;
  parts[2].panel = 12;
  Project p;
  p.fasteners = {
      FastenerInst{.id = 20, .kind = "Dowel 8x30", .a = 11, .b = 10},  // reversed: the side is the face panel
      FastenerInst{.id = 21, .kind = "Dowel 8x30", .a = 10, .b = 11, .positions = std::vector<double>{100}, .outside = true},
      FastenerInst{.id = 22, .kind = "Dowel 8x30", .a = 10, .b = 12},  // do not meet
      FastenerInst{.id = 23, .kind = "Dowel 8x30", .a = 10, .b = 99},  // no such panel
      FastenerInst{.id = 24, .kind = "Dowel 8x30", .a = 0, .b = 10},   // unit parts are not tree panels
  };
  const auto plan = plan_fastener_holes(p, parts);
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_EQ(plan->size(), 2u);
  // The instance names the shelf first, yet the side comes out as joint.a: the first try finds no
  // joint and the swapped one does.
  EXPECT_EQ((*plan)[0].joint.a, 0u);
  EXPECT_EQ((*plan)[0].joint.side, 1);
  EXPECT_EQ((*plan)[0].positions, fastener_positions(builtin("Dowel 8x30"), 500));
  // The same joint as above with its side reversed, because the instance is marked outside.
  EXPECT_EQ((*plan)[1].joint.side, -1);
  // The instance's own single position is taken as given, though the spacing rule would place at
  // least two on this joint.
  EXPECT_EQ((*plan)[1].positions, (std::vector<double>{100}));

  p.fasteners = {FastenerInst{.id = 25, .kind = "Dowel 8x30", .a = 10, .b = 11,
                              .positions = std::vector<double>{std::numeric_limits<double>::quiet_NaN()}}};
  const auto bad = plan_fastener_holes(p, parts);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "fastener 25: position NaN is not a finite number");
  p.fasteners = {FastenerInst{.id = 26, .kind = "Dowel 8x30", .a = 10, .b = 11,
                              .positions = std::vector<double>(1001, 10.0)}};
  const auto many = plan_fastener_holes(p, parts);
  ASSERT_FALSE(many);
  EXPECT_EQ(many.error(), "fastener 26: 1001 positions is more than 1000 fasteners per joint");
  // A definition within its own bound still cannot drill more along one joint through an
  // instance's positions.
  p.fastener_defs = {Def{.name = "Rows", .holes = {HoleDef{.panel = "a"}}, .min = 2, .max = 2, .grid = 32, .rows = {50, 50}}};
  // One face hole with 50 + 50 extra rows makes 101 holes per fastener, so 990 positions give
  // 99,990 and just fit. The definition alone, with max 2, would give only 202.
  p.fasteners = {FastenerInst{.id = 27, .kind = "Rows", .a = 10, .b = 11, .positions = std::vector<double>(990, 10.0)}};
  EXPECT_TRUE(plan_fastener_holes(p, parts));
  // 1000 positions are still allowed as a count, so it is the product 101 × 1000 = 101,000 that is
  // refused.
  p.fasteners[0].positions->resize(1000, 10.0);
  const auto crowded = plan_fastener_holes(p, parts);
  ASSERT_FALSE(crowded);
  EXPECT_EQ(crowded.error(), "fastener 27: up to 101000 holes per joint is more than 100000");
}

}  // namespace
}  // namespace velk
