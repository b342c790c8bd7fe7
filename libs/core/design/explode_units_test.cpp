/*
 * Runs the explode commands on a small project and compares the built parts before and after, then
 * checks ids, order and fastener ends. The expected ids follow from the fixture, whose largest id
 * is 7, so the first new one is 8. A separate test feeds `joint_fasteners` hand-made joints,
 * without a project.
 */
#include "core/design/explode_units.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/design/executor_services.h"
#include "core/model/queries.h"

namespace velk {
namespace {

// A joined cabinet with a door (hinges), a shelf (supports) and a back, numbered 3, with a
// countertop 5 and a free panel 7.
Project joined_cabinet_project() {
  Project p = test::sample_project();
  p.materials.push_back(Material{.name = "Oak", .article = "O-1", .thickness = 18});
  Cabinet c = test::sample_cabinet(3, "Oak");
  c.fastener = "Confirmat 7x50";
  c.doors = 1;
  c.back = "Chipboard 16";
  c.shelves = {Shelf{.height = 300}};
  p.cabinets = {c};
  p.countertops = {Countertop{.id = 5, .name = "Top", .material = "Chipboard 16", .position = {0, 720, 0},
                              .length = 600, .depth = 600}};
  p.objects = {Object{test::sample_panel(7)}};
  return p;
}

// Holds what must survive an explode: name, box and number of holes. Panel ids are left out
// because they do change, and holes are compared by count, not by place.
struct Seen {
  std::string name;
  Point lo, size;
  std::size_t holes;
  bool operator==(const Seen&) const = default;
};

// The owner filter works on both sides of an explode because the block takes over the unit's id.
// Build order is kept, so comparing two results also compares the order of the parts.
std::vector<Seen> seen_parts(const Project& p, Id owner) {
  std::vector<Seen> out;
  const std::vector<BuiltPart> parts = build_project_parts(p).value();
  for (const BuiltPart& part : parts)
    if (part.object == owner) out.push_back({part.name, part.box_origin, part.box_size, part.holes.size()});
  return out;
}

// The command is countertop.explode although 3 is a cabinet, since the id alone decides which unit
// is meant.
TEST(ExplodeUnit, ACabinetBecomesABlockOfPanelsHardwareAndFastenersInPlace) {
  ProjectHistory h{joined_cabinet_project()};
  h.project.kitchen_built = {5, 3};
  const std::vector<Seen> before = seen_parts(h.project, 3);
  ASSERT_EQ(test::run_text(h, "countertop.explode", R"({"id": 3})"), R"({"id":3})");
  const Project& p = h.project;
  EXPECT_TRUE(p.cabinets.empty());
  // Only the exploded unit leaves the list; countertop 5 stays.
  EXPECT_EQ(p.kitchen_built, std::vector<Id>{5});
  // Nothing moves and every hole is drilled again, now by the fasteners and hardware models.
  EXPECT_EQ(seen_parts(p, 3), before);
  const Block& block = std::get<Block>(p.objects.back().v);
  EXPECT_EQ(block.id, 3u);
  EXPECT_EQ(block.name, "Base");
  EXPECT_EQ(block.frame, Frame{});
  // Panels from 8 on, then the hardware models, then the fasteners, all numbered on.
  Id expected = 8;
  // Turns true at the first child that is not a panel, so a panel met after it fails the test.
  bool hardware = false;
  std::size_t panels = 0;
  for (const Object& child : block.children) {
    EXPECT_EQ(object_id(child), expected++);
    if (const auto* panel = std::get_if<FreePanel>(&child.v)) {
      EXPECT_FALSE(hardware) << "panels come first";
      // The material is named without its article.
      EXPECT_TRUE(panel->material == "Oak" || panel->material == "Chipboard 16") << panel->material;
      // Holes stored on the panels as well would come on top of those the fasteners and hardware
      // models drill.
      EXPECT_TRUE(panel->holes.empty());
      ++panels;
    } else {
      hardware = true;
    }
  }
  // One panel for each part the cabinet had.
  EXPECT_EQ(panels, before.size());
  EXPECT_TRUE(hardware);
  ASSERT_FALSE(p.fasteners.empty());
  for (const FastenerInst& f : p.fasteners) {
    EXPECT_EQ(f.id, expected++);
    EXPECT_TRUE(f.kind == "Confirmat 7x50" || f.kind == "Shelf support 5") << f.kind;
    // Both ends must be found among the project's objects, inside the new block, and be panels.
    EXPECT_NE(std::get_if<FreePanel>(&find_object(p.objects, f.a)->v), nullptr);
    EXPECT_NE(std::get_if<FreePanel>(&find_object(p.objects, f.b)->v), nullptr);
  }
  // Id 3 no longer answers as a cabinet but does as a block.
  const std::vector<test::Step> after = {
      {"cabinet.set", R"({"id": 3, "width": 500})", "error: no cabinet 3"},
      {"block.set", R"({"id": 3, "name": "Loose"})", "null"},
  };
  EXPECT_EQ(test::run_steps(h, after), std::vector<std::string>{});
}

TEST(ExplodeUnit, AnyOfTheThreeNamesAndOnlyUnits) {
  ProjectHistory h{joined_cabinet_project()};
  // The three refusals run before the one success. Number 7 exists but is a free panel, and
  // 4294967299 is 2^32 + 3, which must not be taken for cabinet 3.
  const std::vector<test::Step> steps = {
      {"cabinet.explode", R"({"id": "3"})", "error: “id” must be a whole number ≥ 0"},
      {"corner.explode", R"({"id": 7})", "error: no cabinet, corner unit or countertop 7"},
      {"corner.explode", R"({"id": 4294967299})", "error: no cabinet, corner unit or countertop 4294967299"},
      {"cabinet.explode", R"({"id": 5})", R"({"id":5})"},
  };
  EXPECT_EQ(test::run_steps(h, steps), std::vector<std::string>{});
  const Block& top = std::get<Block>(h.project.objects.back().v);
  ASSERT_EQ(top.children.size(), 1u);
  // Still 8, the first id after 7: the refused commands used up none.
  EXPECT_EQ(object_id(top.children[0]), 8u);
  EXPECT_TRUE(h.project.countertops.empty());
  EXPECT_EQ(h.project.cabinets.size(), 1u);
}

// Traced: joint 0-1 becomes fastener 40 between panels 20 and 21; joint 1-3 is dropped because
// part 3 has no panel; joint 2-0 becomes 41 between 22 and 20, in the joint's own order.
TEST(JointFasteners, ConsecutiveIdsForJointsBetweenNewPanels) {
  const auto joint = [](std::size_t a, std::size_t b, std::vector<double> at) {
    PlannedFastener f;
    f.def.name = "Confirmat 7x50";
    f.joint.a = a, f.joint.b = b;
    f.positions = std::move(at);
    return f;
  };
  const std::vector<PlannedFastener> joints{joint(0, 1, {50, 250}), joint(1, 3, {10}), joint(2, 0, {30})};
  const std::vector<std::optional<Id>> ids{20, 21, 22, std::nullopt};
  Id next = 40;
  const auto got = joint_fasteners(joints, ids, next);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (FastenerInst{.id = 40, .kind = "Confirmat 7x50", .a = 20, .b = 21,
                                  .positions = std::vector<double>{50, 250}}));
  EXPECT_EQ(got[1], (FastenerInst{.id = 41, .kind = "Confirmat 7x50", .a = 22, .b = 20,
                                  .positions = std::vector<double>{30}}));
  // The dropped joint took no number, so two fasteners move the counter from 40 to 42.
  EXPECT_EQ(next, 42u);
}

}  // namespace
}  // namespace velk
