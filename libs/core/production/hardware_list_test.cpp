/*
 * Checks how hardware is counted by name from three sources: fasteners, models in the object tree
 * and the hardware of cabinets. Most cases go through collect_built, which builds the parts and
 * hands them to collect_hardware; others pass parts directly or call list_hardware, which builds
 * them itself. Expected rows are written in the sorted order of the result, since whole vectors
 * are compared.
 */
#include "core/production/hardware_list.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/i18n/translate.h"
#include "core/model/queries.h"
#include "core/model/testing/tree.h"

namespace velk {

// Has to stand in velk itself, beside HardwareRow, for GoogleTest to find it by argument-dependent
// lookup; in the unnamed namespace below it would be passed over.
void PrintTo(const HardwareRow& r, std::ostream* os) { *os << "{" << r.name << ", " << r.count << "}"; }

namespace {

using testing_tree::side_and_shelf;

// The "build: " prefix tells a failed build from an error of collect_hardware in a test's output.
Result<std::vector<HardwareRow>> collect_built(const Project& p) {
  auto parts = expand_parts(p);
  if (!parts) return fail("build: " + parts.error());
  return collect_hardware(p, *parts);
}

TEST(CollectHardware, NothingToCount) {
  EXPECT_EQ(collect_built(Project{}).value(), std::vector<HardwareRow>{});
  EXPECT_EQ(collect_built(side_and_shelf()).value(), std::vector<HardwareRow>{});
}

TEST(CollectHardware, FastenersCountTheirDefinitionsItems) {
  Project own_defs = side_and_shelf();
  // An empty project yields the built-in definition, which serves as a template for the project's
  // own one.
  Def cam_and_dowels = *find_fastener_def(Project{}, "Minifix 15 + dowel 8x30");
  cam_and_dowels.name = "Cam and dowels";
  cam_and_dowels.items = {{"Minifix 15 cam", 1}, {"Dowel 8x30", 2}};
  own_defs.fastener_defs = {cam_and_dowels};
  const std::vector<double> three{100, 250, 400};
  own_defs.fasteners = {FastenerInst{.id = 20, .kind = "Cam and dowels", .a = 10, .b = 11, .positions = three}};

  Project builtin_defs = side_and_shelf();
  builtin_defs.fasteners = {
      FastenerInst{.id = 20, .kind = "Dowel 8x30", .a = 10, .b = 11, .positions = std::vector<double>{100, 400}},
      FastenerInst{.id = 21, .kind = "Minifix 15 + dowel 8x30", .a = 11, .b = 10, .positions = three}};

  struct Case {
    const char* what;
    const Project* project;
    std::vector<HardwareRow> want;
  };
  // Three positions of one cam and two dowels make 3 and 6. In the second project the plain dowel
  // has 2 positions and the combined fastener adds one dowel at each of its 3, so 2 + 3 = 5.
  const std::vector<Case> cases = {
      {"items times positions", &own_defs, {{"Dowel 8x30", 6}, {"Minifix 15 cam", 3}}},
      {"no items: the definition itself; rows of one name add up", &builtin_defs,
       {{"Dowel 8x30", 5}, {"Minifix 15 cam", 3}}},
  };
  for (const Case& c : cases) {
    auto rows = collect_built(*c.project);
    ASSERT_TRUE(rows) << c.what << ": " << rows.error();
    EXPECT_EQ(*rows, c.want) << c.what;
  }
}

TEST(CollectHardware, TreeAndCabinetHardwareOfOneNameMakeOneRow) {
  // The cabinet's hinges carry a translated name, so the tree's pieces must use the same
  // translation to fall into one row.
  const std::string hinge = translate("Overlay hinge with soft close");
  Project p = side_and_shelf();
  p.cabinets = {Cabinet{.id = 1, .name = "Wall", .width = 600, .height = 720, .depth = 300, .material = "Board 16",
                        .doors = 1}};
  p.objects.push_back(testing_tree::hardware(30, hinge));
  // One hinge is nested in a block, so the count also shows that the tree is searched below its
  // top level.
  p.objects.push_back(Object{Block{.id = 31, .name = "Kit", .frame = Frame{{2000, 0, 0}},
                                   .children = {testing_tree::hardware(32, hinge),
                                                testing_tree::hardware(33, "Hanger")}}});
  auto rows = collect_built(p);
  ASSERT_TRUE(rows) << rows.error();
  std::uint64_t hinges = 0, hinge_rows = 0;
  for (const HardwareRow& r : *rows)
    if (r.name == hinge) hinges += r.count, ++hinge_rows;
  EXPECT_EQ(hinge_rows, 1u);
  EXPECT_EQ(hinges, 4u);  // two in the tree, two on the door
  EXPECT_TRUE(std::is_sorted(rows->begin(), rows->end(),
                             [](const HardwareRow& a, const HardwareRow& b) { return a.name < b.name; }));
}

TEST(CollectHardware, SortedByTheNamesBytes) {
  Project p;
  for (const char* name : {"Zeta", "Äpfel", "hinge", "Hinge 2", "Hinge", "Zeta", ""})
    p.objects.push_back(testing_tree::hardware(static_cast<Id>(p.objects.size() + 1), name));
  // The empty name comes first, capitals come before small letters, and a name before its own
  // extensions. "Äpfel" is last because its first UTF-8 byte lies above all ASCII when compared as
  // unsigned.
  const std::vector<HardwareRow> want = {{"", 1}, {"Hinge", 1}, {"Hinge 2", 1}, {"Zeta", 2}, {"hinge", 1}, {"Äpfel", 1}};
  EXPECT_EQ(collect_hardware(p, {}).value(), want);
}

TEST(CollectHardware, PassesOnTheErrorsOfPlanningAndBuilding) {
  Project unplannable = side_and_shelf();
  unplannable.fasteners = {FastenerInst{.id = 20, .kind = "Rail", .a = 10, .b = 11}};
  // The parts come from the project without the fastener, because building the unplannable one
  // already fails; this way the error arises in collect_hardware's own planning.
  const std::vector<BuiltPart> parts = *expand_parts(side_and_shelf());
  const auto plan = plan_fastener_holes(unplannable, parts);
  ASSERT_FALSE(plan);
  const auto rows = collect_hardware(unplannable, parts);
  ASSERT_FALSE(rows);
  EXPECT_EQ(rows.error(), plan.error());

  // Here the build runs first, so its message is the one returned.
  const auto listed = list_hardware(unplannable);
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error(), expand_parts(unplannable).error());

  Project unbuildable = side_and_shelf();
  unbuildable.materials.clear();
  ASSERT_FALSE(expand_parts(unbuildable));
  EXPECT_EQ(list_hardware(unbuildable).error(), expand_parts(unbuildable).error());
}

// The single dowel position and the tree's hanger each give one piece, with no parts handed in by
// the caller.
TEST(ListHardware, CountsTheBuiltProject) {
  Project p = side_and_shelf();
  p.fasteners = {FastenerInst{.id = 20, .kind = "Dowel 8x30", .a = 10, .b = 11, .positions = std::vector<double>{250}}};
  p.objects.push_back(testing_tree::hardware(30, "Hanger"));
  const std::vector<HardwareRow> want = {{"Dowel 8x30", 1}, {"Hanger", 1}};
  EXPECT_EQ(list_hardware(p).value(), want);
}

}  // namespace
}  // namespace velk
