/*
 * Checks the two reports on a side and a shelf: hardware items with holes that enter no panel, and
 * fasteners whose panels are missing or apart. The tests use the project forms, which expand the
 * parts themselves, and clear the materials to make that expansion fail.
 */
#include "core/check/hardware_checks.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parts/expand/expand_parts.h"
#include "core/model/testing/tree.h"

namespace velk {

// Lets GoogleTest show the id and message of a failed comparison; it looks for PrintTo in the
// namespace of the type.
void PrintTo(const FastenerProblem& p, std::ostream* os) { *os << "{" << p.fastener << ", " << p.message << "}"; }
void PrintTo(const StrayRow& r, std::ostream* os) { *os << "{" << r.name << ", " << r.count << "}"; }

namespace {

using testing_tree::hardware;
using testing_tree::side_and_shelf;

// Into the side's outer face at x = 16, from just in front of it.
const Hole into_side{{16.9, 360, 280}, {-1, 0, 0}, 5, 10};
const Hole in_the_air{{1000, 1000, 1000}, {-1, 0, 0}, 5, 10};

TEST(StrayHardwareHoles, ItemsWithHolesThatEnterNoPanel) {
  struct Case {
    const char* what;
    std::vector<Object> hardware;
    std::vector<StrayRow> want;
  };
  // In the last row the Hook has two of its three holes astray and gives 2, the Rail has none and
  // gets no row, and the Bracket gives 1.
  const std::vector<Case> cases = {
      {"every hole enters", {hardware(30, "Hook", {into_side})}, {}},
      {"no holes", {hardware(30, "Hook")}, {}},
      {"counted per item, in the order of the items",
       {hardware(30, "Hook", {in_the_air, into_side, in_the_air}), hardware(31, "Rail", {into_side}),
        hardware(32, "Bracket", {in_the_air})},
       {{"Hook", 2}, {"Bracket", 1}}},
  };
  for (const Case& c : cases) {
    Project p = side_and_shelf();
    p.objects.insert(p.objects.end(), c.hardware.begin(), c.hardware.end());
    // A failed expansion also gives an empty list, so without this the rows that expect nothing
    // could pass for the wrong reason.
    ASSERT_TRUE(expand_parts(p)) << c.what;
    EXPECT_EQ(stray_hardware_holes(p), c.want) << c.what;
  }
}

TEST(StrayHardwareHoles, NothingWhenTheProjectCannotBeBuilt) {
  Project p = side_and_shelf();
  // This hole would be reported if the project could be built, so an empty result can only come
  // from the failed expansion.
  p.objects.push_back(hardware(30, "Hook", {in_the_air}));
  p.materials.clear();
  EXPECT_EQ(stray_hardware_holes(p), std::vector<StrayRow>{});
}

TEST(FastenerProblems, MissingPanelsAndPanelsThatNoLongerJoin) {
  struct Case {
    const char* what;
    double gap;  // between the shelf and the side
    FastenerInst fastener;
    std::vector<FastenerProblem> want;
  };
  // Both orders of a joined pair must pass, since the check looks for the joint from a to b and
  // then from b to a.
  const std::vector<Case> cases = {
      {"joined", 0, {.id = 20, .kind = "Dowel 8x30", .a = 10, .b = 11}, {}},
      {"joined the other way round", 0, {.id = 20, .kind = "Dowel 8x30", .a = 11, .b = 10}, {}},
      {"panel a deleted", 0, {.id = 20, .kind = "Dowel 8x30", .a = 99, .b = 11},
       {{20, "“Dowel 8x30” 20: no panel 99 or 11"}}},
      {"panel b deleted", 0, {.id = 21, .kind = "Confirmat 7x50", .a = 10, .b = 98},
       {{21, "“Confirmat 7x50” 21: no panel 10 or 98"}}},
      {"id 0 names no panel", 0, {.id = 22, .kind = "Dowel 8x30", .a = 0, .b = 11},
       {{22, "“Dowel 8x30” 22: no panel 0 or 11"}}},
      {"moved apart by 1 mm", 1, {.id = 23, .kind = "Dowel 8x30", .a = 10, .b = 11},
       {{23, "“Dowel 8x30” 23: panels 10 and 11 no longer join"}}},
  };
  for (const Case& c : cases) {
    // The cabinet gives the id 0 row its meaning: a lookup that accepted 0 would find one of the
    // cabinet's parts, and the message would no longer be the missing panel one.
    Project p = side_and_shelf(c.gap);
    // Its parts carry panel 0, which is no tree panel.
    p.cabinets = {Cabinet{.id = 1, .name = "Base", .width = 600, .height = 720, .depth = 560,
                          .material = "Board 16"}};
    p.cabinets[0].position = {2000, 0, 0};
    p.fasteners = {c.fastener};
    EXPECT_EQ(fastener_problems(p), c.want) << c.what;
  }
}

TEST(FastenerProblems, InTheOrderOfTheFastenersAndNothingWhenUnbuildable) {
  Project p = side_and_shelf();
  // The ids run downwards so that a result sorted by id would fail, and the sound fastener in the
  // middle must drop out.
  p.fasteners = {FastenerInst{.id = 21, .kind = "Dowel 8x30", .a = 10, .b = 77},
                 FastenerInst{.id = 20, .kind = "Dowel 8x30", .a = 10, .b = 11},
                 FastenerInst{.id = 19, .kind = "Dowel 8x30", .a = 76, .b = 11}};
  const std::vector<FastenerProblem> want = {{21, "“Dowel 8x30” 21: no panel 10 or 77"},
                                             {19, "“Dowel 8x30” 19: no panel 76 or 11"}};
  EXPECT_EQ(fastener_problems(p), want);
  // The same fasteners gave two problems just above, so the empty list comes from the failed
  // build.
  p.materials.clear();
  EXPECT_EQ(fastener_problems(p), std::vector<FastenerProblem>{});
}

}  // namespace
}  // namespace velk
