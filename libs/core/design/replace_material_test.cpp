/*
 * Checks the replies and effects of swapping boards and bandings on a small project with two
 * cabinets, nested blocks and a loose panel. A table of single commands covers refusals, scope and
 * counts, and two further tests look at the records after a successful swap.
 */
#include "core/design/replace_material.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/model/queries.h"

namespace velk {
namespace {

using test::panel_of;
using test::run_steps;
using test::Step;

// Cabinet 1 names MDF 19 in all three material fields, cabinet 2 only as its carcass; block 10
// holds panel 11 and, one level down, block 12 with panel 13; panel 14 stands alone.
Project replacement_project() {
  Project p = test::sample_project();
  p.cabinets = {test::sample_cabinet(1, "MDF 19"), test::sample_cabinet(2, "MDF 19")};
  p.cabinets[0].door_material = "MDF 19";
  p.cabinets[0].back = "MDF 19";
  p.cabinets[0].doors = 1;
  p.cabinets[0].edge = "PVC 0.4";
  p.cabinets[0].door_edge = "PVC 0.4";
  p.cabinets[0].box_edge = "PVC 0.4";
  // Three bands on segments 0 to 2 with small differences: only the first has an allowance, and
  // the second has further text after a carriage return in its material. All three must be
  // recognised as PVC 0.4.
  auto banded = [](Id id) {
    FreePanel panel = test::sample_panel(id, "MDF 19");
    panel.edges = {Edge{.material = "PVC 0.4", .thickness = 0.4, .width = 19, .allowance = 1, .segment = 0},
                   Edge{.material = "PVC 0.4\rOLD", .thickness = 0.4, .width = 19, .segment = 1},
                   Edge{.material = "PVC 0.4", .thickness = 0.4, .width = 19, .segment = 2}};
    return panel;
  };
  Block inner{.id = 12, .name = "Inner", .children = {Object{banded(13)}}};
  Block outer{.id = 10, .name = "Outer", .children = {Object{banded(11)}, Object{inner}}};
  p.objects = {Object{outer}, Object{banded(14)}};
  return p;
}

// Board counts add up fields and panels: cabinet 1 gives 3, block 12 gives 1 for panel 13, block
// 10 gives 2 for panels 11 and 13, and the whole project gives 3 + 1 + 3 = 7. For banding, a panel
// counts once however many of its bands change, so panel 14 gives 1 and the project gives 4:
// cabinet 1's `edge` and three panels.
TEST(ReplaceMaterial, ScopeNamesAndCounts) {
  struct Case {
    std::string name;
    std::string params;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"material.replace", R"({"to": "X"})", "error: the “from” parameter is missing"},
      {"material.replace", R"({"from": 1, "to": "X"})", "error: “from” must be a string"},
      {"material.replace", R"({"from": "X"})", "error: the “to” parameter is missing"},
      {"material.replace", R"({"from": "X", "to": "X"})", R"({"changed":0})"},
      {"material.replace", R"({"from": "X", "to": "X", "ids": null})",
       "error: ids: invalid type: null, expected a sequence"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": "12"})",
       "error: ids: invalid type: string \"12\", expected a sequence"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": [12, 99]})", "error: no object 99"},
      {"material.replace", R"({"from": "Oak", "to": "Chipboard 16"})", "error: no material “Oak”"},
      {"material.replace", R"({"from": "MDF 19", "to": "Oak"})", "error: no material “Oak”"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": []})", R"({"changed":0})"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": [1]})", R"({"changed":3})"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": [12]})", R"({"changed":1})"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": [10]})", R"({"changed":2})"},
      {"material.replace", R"({"from": "MDF 19", "to": "Chipboard 16"})", R"({"changed":7})"},
      {"edge.replace", R"({"from": "Nope", "to": "PVC 2"})", "error: no edge banding “Nope”"},
      {"edge.replace", R"({"from": "Nope", "to": "Nix"})", "error: no edge banding “Nix”"},
      {"edge.replace", R"({"from": "PVC 0.4", "to": "PVC 2", "ids": [14]})", R"({"changed":1})"},
      {"edge.replace", R"({"from": "PVC 0.4", "to": "PVC 2"})", R"({"changed":4})"},
  };
  for (const Case& c : cases) {
    // Each case needs a new project, because a successful replacement would leave fewer matches
    // for the cases after it.
    ProjectHistory h{replacement_project()};
    EXPECT_EQ(run_steps(h, {{c.name, c.params, c.reply}}), std::vector<std::string>{});
  }
}

// The unit part shows that only `edge` follows the replacement, while the door and drawer-box
// bandings keep the old name.
TEST(ReplaceMaterial, BandsTakeTheNewBandingAndKeepTheirOwnSettings) {
  ProjectHistory h{replacement_project()};
  ASSERT_EQ(test::run_text(h, "edge.replace", R"({"from": "PVC 0.4", "to": "PVC 2"})"), R"({"changed":4})");
  const Cabinet& c = h.project.cabinets[0];
  EXPECT_EQ(c.edge, "PVC 2");
  EXPECT_EQ(c.door_edge, "PVC 0.4");
  EXPECT_EQ(c.box_edge, "PVC 0.4");
  // Panel 13 lies two blocks deep, so its bands change only if the whole tree is walked. Thickness
  // goes from 0.4 to 2 and width from 19 to 22 with the new banding, the text after the carriage
  // return is replaced too, and each band keeps its allowance and segment.
  const std::vector<Edge> bands = panel_of(h.project, 13).edges;
  EXPECT_EQ(bands, (std::vector<Edge>{
                       Edge{.material = "PVC 2\rA-2", .thickness = 2, .width = 22, .allowance = 1, .segment = 0},
                       Edge{.material = "PVC 2\rA-2", .thickness = 2, .width = 22, .segment = 1},
                       Edge{.material = "PVC 2\rA-2", .thickness = 2, .width = 22, .segment = 2}}));
}

TEST(ReplaceMaterial, ABlockInScopeChangesEverythingBelowItAndNoUnit) {
  ProjectHistory h{replacement_project()};
  ASSERT_EQ(test::run_text(h, "material.replace", R"({"from": "MDF 19", "to": "Chipboard 16", "ids": [10]})"),
            R"({"changed":2})");
  EXPECT_EQ(panel_of(h.project, 11).material, "Chipboard 16");
  EXPECT_EQ(panel_of(h.project, 13).material, "Chipboard 16");
  // Panel 14 stands outside block 10, so it keeps the old board although it names the same one.
  EXPECT_EQ(panel_of(h.project, 14).material, "MDF 19");
  // Cabinet 1 is not listed either; with `ids` given, a unit changes only when its own id is
  // there.
  EXPECT_EQ(h.project.cabinets[0].material, "MDF 19");
}

}  // namespace
}  // namespace velk
