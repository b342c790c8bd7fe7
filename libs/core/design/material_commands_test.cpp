/*
 * Plays lists of commands with their expected replies against a prepared project, then checks the
 * lists that remain. The steps build on each other: an entry added by one is changed or removed by
 * later ones, so their order matters. The last test needs no history and calls
 * edge_banding_on_panels directly on a small object tree.
 */
#include "core/design/material_commands.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"

namespace velk {
namespace {

using test::run_steps;
using test::Step;

TEST(MaterialCommands, AddSetAndRemoveKeepTheBoardRules) {
  Project p = test::sample_project();
  // This cabinet makes MDF 19 a board the parts need, so removing it must be refused.
  p.cabinets = {test::sample_cabinet(1, "MDF 19")};
  // A price collection is no part: it names Chipboard 16, and the board can still be removed.
  p.pricing.collections = {Collection{.name = "Line", .material = "Chipboard 16"}};
  ProjectHistory h{p};
  // Oak is refused five times, each for a different fault in the record or a different field,
  // before it is accepted. After that "oak" goes in beside it, because names differ by case.
  const std::vector<Step> steps = {
      {"material.add", R"({"name": "Oak", "thickness": 0})",
       "error: thickness, sheet size and factor must be greater than zero"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "sheet": [2800, 0]})",
       "error: thickness, sheet size and factor must be greater than zero"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "price": -1})",
       "error: price and weight cannot be negative"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "edge": "ABS"})", "error: no edge banding “ABS”"},
      {"material.add", R"({"name": "Oak"})", "error: material: missing field `thickness`"},
      {"material.add", R"({"name": "MDF 19", "thickness": 19})", "error: material “MDF 19” already exists"},
      {"material.add", R"({"name": "Oak", "thickness": 18, "edge": "PVC 2"})", "null"},
      {"material.add", R"({"name": "oak", "thickness": 18})", "null"},
      {"material.set", R"({"name": "Pine", "price": 5})", "error: no material “Pine”"},
      {"material.set", R"({"name": "Oak", "weight": -3})", "error: price and weight cannot be negative"},
      {"material.set", R"({"name": "Oak", "coef": "x"})",
       "error: parameters: invalid type: string \"x\", expected f64"},
      {"material.set", R"({"name": "Oak", "price": 12.5, "kerf": 4})", "null"},
      {"material.remove", R"({"name": "MDF 19"})",
       "error: material “MDF 19” is used by parts — replace it there first"},
      {"material.remove", R"({"name": "Chipboard 16"})", "null"},
      {"material.remove", R"({"name": "Chipboard 16"})", "error: no material “Chipboard 16”"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  const auto& m = h.project.materials;
  // What remains is MDF 19, Oak and oak. MDF 19 must have survived its refused removal, although
  // remove_material erases before it checks: the later removal of Chipboard 16 succeeds only if
  // the cabinet on MDF 19 still builds.
  ASSERT_EQ(m.size(), 3u);
  // Fields not named here hold their defaults, so the comparison also proves that the refused
  // weight of -3 left no trace. The edge comes from material.add, the price and kerf from the one
  // accepted material.set.
  EXPECT_EQ(m[1], (Material{.name = "Oak", .thickness = 18, .kerf = 4, .price = 12.5, .edge = "PVC 2"}));
  // Left out of the parameters: the standard sheet and factor.
  EXPECT_EQ(m[2].sheet, (Pair{2800, 2070}));
  EXPECT_EQ(m[2].coef, 1.2);
}

TEST(EdgeCommands, AddSetAndRemoveWhileNothingNamesTheBanding) {
  Project p = test::sample_project();
  p.edges.push_back(EdgeMaterial{.name = "ABS 1", .thickness = 1, .width = 22});
  p.edges.push_back(EdgeMaterial{.name = "ABS 2", .thickness = 2, .width = 22});
  p.cabinets = {test::sample_cabinet(1)};
  // Each banding is placed where a different check has to find it: PVC 0.4 on a cabinet, ABS 1 on
  // its doors, PVC 2 on a panel and ABS 2 on a countertop.
  p.cabinets[0].edge = "PVC 0.4";
  p.cabinets[0].door_edge = "ABS 1";
  FreePanel panel = test::sample_panel(2);
  // The text after the carriage return must not hide the use: edge.remove names plain "PVC 2" and
  // is still refused.
  panel.edges = {Edge{.material = "PVC 2\rA-2", .thickness = 2, .width = 22}};
  p.objects = {Object{panel}};
  p.countertops = {
      Countertop{.id = 3, .name = "Top", .material = "Chipboard 16", .length = 1200, .depth = 600, .edge = "ABS 2"}};
  ProjectHistory h{p};
  const std::vector<Step> steps = {
      {"edge.add", R"({"name": "Tape", "thickness": 1, "price": -0.5})", "error: price and weight cannot be negative"},
      {"edge.add", R"({"name": "PVC 2", "thickness": 2})", "error: edge banding “PVC 2” already exists"},
      {"edge.add", R"({"thickness": 2})", "error: edge banding: missing field `name`"},
      {"edge.add", R"({"name": "Tape", "thickness": 1, "price": 0.3})", "null"},
      {"edge.set", R"({"name": "Tip", "price": 1})", "error: no edge banding “Tip”"},
      {"edge.set", R"({"name": "Tape", "price": -1})", "error: price and weight cannot be negative"},
      {"edge.set", R"({"name": "Tape", "price": 0.4, "clip": true})", "null"},
      {"edge.remove", R"({"name": "PVC 0.4"})",
       "error: edge banding “PVC 0.4” is on parts — remove or replace it there first"},
      {"edge.remove", R"({"name": "PVC 2"})",
       "error: edge banding “PVC 2” is on parts — remove or replace it there first"},
      {"edge.remove", R"({"name": "ABS 2"})",
       "error: edge banding “ABS 2” is on parts — remove or replace it there first"},
      // A door banding alone does not block the removal; the rebuild of the parts then does.
      {"edge.remove", R"({"name": "ABS 1"})", "error: cabinet 1 “Base”: no edge banding “ABS 1”"},
      {"edge.remove", R"({"name": "Tape"})", "null"},
      {"edge.remove", R"({"name": "Tape"})", "error: no edge banding “Tape”"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  // The four are PVC 0.4, PVC 2, ABS 1 and ABS 2. Tape came and went, and ABS 1 is back although
  // its removal failed only at the rebuild, after the erasure.
  EXPECT_EQ(h.project.edges.size(), 4u);
}

TEST(EdgeBandingOnPanels, MatchesTheNameBeforeAnyArticle) {
  FreePanel p;
  p.edges = {Edge{.material = "PVC 2\rA1"}};
  // Two nested blocks, so that a search stopping at the first level would miss the panel.
  Block inner;
  inner.children = {Object{p}};
  Block outer;
  outer.children = {Object{inner}};
  // The furniture's own name is "PVC", which must not be taken for a banding in the second check
  // below.
  const std::vector<Object> tree{Object{outer}, Object{Furniture{.name = "PVC"}}};
  EXPECT_TRUE(edge_banding_on_panels(tree, "PVC 2"));
  EXPECT_FALSE(edge_banding_on_panels(tree, "PVC"));
  EXPECT_FALSE(edge_banding_on_panels(tree, "PVC 2\rA1"));
  // A bare {} gives the template nothing to deduce its list type from, so this call reaches the
  // SharedList overload, while the calls with `tree` go through the vector one.
  EXPECT_FALSE(edge_banding_on_panels({}, "PVC 2"));
}

}  // namespace
}  // namespace velk
