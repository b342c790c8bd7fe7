/*
 * Sends kitchen.add through the command layer to a sample project and inspects the cabinet left at
 * the back of the project's list. Together the tests fix the defaults that each kind brings, the
 * way given fields override them and the wording of refusals. Steps within one test act on the
 * same ProjectHistory, so an expected id depends on the additions before it. The table test builds
 * a new project for each row instead.
 */
#include "core/design/kitchen_units.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"

namespace velk {
namespace {

using test::run_text;

TEST(KitchenAdd, BaseUnitDefaults) {
  ProjectHistory h = test::sample_project_history();
  h.project.cabinets.push_back(test::sample_cabinet(4));
  // The id in the parameters has no effect on the number: with cabinet 4 already in the list the
  // reply is 5, not 1.
  ASSERT_EQ(run_text(h, "kitchen.add", R"({"kind": "base", "material": "Chipboard 16", "id": 1})"), R"({"id":5})");
  const Cabinet& c = h.project.cabinets.back();
  EXPECT_EQ(c.id, 5u);
  EXPECT_EQ(c.name, "Base unit 600");
  EXPECT_EQ((std::array{c.width, c.height, c.depth, c.plinth}), (std::array<double, 4>{600, 820, 560, 100}));
  EXPECT_TRUE(c.legs);
  EXPECT_EQ(c.rails, 100);
  EXPECT_EQ(c.doors, 1u);
  EXPECT_EQ(c.fastener, "Confirmat 7x50");
  EXPECT_EQ(c.shelves, (std::vector<Shelf>{{0, 336}}));
  EXPECT_FALSE(c.hangers);
}

TEST(KitchenAdd, KindsAndGivenFields) {
  struct Case {
    std::string params;
    double width;
    std::uint32_t doors;
    std::vector<double> shelves;
    std::string name;
  };
  // Neighbouring rows mark the limits. A base unit gets one door at 600 and two at 601, yet a
  // corner unit keeps one at 1060, and a gas lift leaves a wall unit of 800 with one. A width that
  // is text falls back to 600 instead of being refused. The tall unit's shelves lie 401 apart: 384
  // + 3 × 401 = 1587.
  const std::vector<Case> cases = {
      {R"({"kind": "base", "width": 601})", 601, 2, {336}, "Base unit 601"},
      {R"({"kind": "base", "width": "wide"})", 600, 1, {336}, "Base unit 600"},
      {R"({"kind": "base-corner"})", 1060, 1, {336}, "Base corner unit 1060"},
      {R"({"kind": "wall-corner", "width": 900})", 900, 1, {336}, "Wall corner unit 900"},
      {R"({"kind": "oven"})", 600, 0, {}, "Oven unit 600"},
      {R"({"kind": "dryer"})", 800, 2, {}, "Dish drainer unit 800"},
      {R"({"kind": "wall", "width": 450.5})", 450.5, 1, {336}, "Wall unit 450.5"},
      {R"({"kind": "tall"})", 600, 1, {384, 785, 1186, 1587}, "Tall unit 600"},
      {R"({"kind": "drawers", "name": "Mine"})", 600, 0, {}, "Mine"},
      {R"({"kind": "base", "shelves": []})", 600, 1, {}, "Base unit 600"},
      {R"({"kind": "base", "width": 800, "lift": null})", 800, 2, {336}, "Base unit 800"},
      {R"({"kind": "wall", "width": 800, "lift": "gas"})", 800, 1, {336}, "Wall unit 800"},
      {R"({"kind": "base", "doors": 0})", 600, 0, {336}, "Base unit 600"},
  };
  for (const Case& c : cases) {
    ProjectHistory h = test::sample_project_history();
    json::Value params = test::j(c.params);
    // The rows leave the material out; without this insertion each would be refused for the
    // missing parameter.
    params.as_object().insert("material", "Chipboard 16");
    const auto reply = run_command(h, "kitchen.add", params);
    // Has to be an ASSERT: the sample project starts without cabinets, so after a refusal back()
    // would be called on an empty list.
    ASSERT_TRUE(reply) << c.params << reply.error();
    const Cabinet& cab = h.project.cabinets.back();
    EXPECT_EQ(cab.width, c.width) << c.params;
    EXPECT_EQ(cab.doors, c.doors) << c.params;
    std::vector<double> heights;
    for (const Shelf& s : cab.shelves) heights.push_back(s.height);
    EXPECT_EQ(heights, c.shelves) << c.params;
    EXPECT_EQ(cab.name, c.name) << c.params;
  }
}

TEST(KitchenAdd, SinkRailsWallUnitsAndTheOven) {
  ProjectHistory h = test::sample_project_history();
  ASSERT_EQ(run_text(h, "kitchen.add", R"({"kind": "sink", "material": "Chipboard 16"})"), R"({"id":1})");
  EXPECT_TRUE(h.project.cabinets.back().upright_rails);
  EXPECT_TRUE(h.project.cabinets.back().shelves.empty());
  // Giving a back_groove, even an empty object, turns off the upright rails that a sink unit
  // otherwise gets.
  ASSERT_EQ(run_text(h, "kitchen.add", R"({"kind": "sink", "material": "Chipboard 16", "back_groove": {}})"),
            R"({"id":2})");
  EXPECT_FALSE(h.project.cabinets.back().upright_rails);
  ASSERT_EQ(run_text(h, "kitchen.add", R"({"kind": "wall", "material": "Chipboard 16"})"), R"({"id":3})");
  const Cabinet& wall = h.project.cabinets.back();
  EXPECT_EQ(wall.position, (Point{0, 1400, 0}));
  EXPECT_TRUE(wall.hangers);
  EXPECT_EQ(wall.plinth, 0);
  ASSERT_EQ(run_text(h, "kitchen.add", R"({"kind": "oven", "material": "Chipboard 16"})"), R"({"id":4})");
  EXPECT_EQ(h.project.cabinets.back().oven, Oven{});
}

TEST(KitchenAdd, Refusals) {
  ProjectHistory h = test::sample_project_history();
  // The kind is asked for before the material, as the first step shows, where both are absent. An
  // absent field is reported as missing, while a null one counts as present with the wrong type.
  // Kinds are case-sensitive, so “Base” is refused. A height given as text is an error, unlike the
  // width.
  const std::vector<test::Step> steps = {
      {"kitchen.add", "[]", "error: the “kind” parameter is missing"},
      {"kitchen.add", R"({"material": "Chipboard 16"})", "error: the “kind” parameter is missing"},
      {"kitchen.add", R"({"kind": 3, "material": "Chipboard 16"})", "error: “kind” must be a string"},
      {"kitchen.add", R"({"kind": "base"})", "error: the “material” parameter is missing"},
      {"kitchen.add", R"({"kind": "base", "material": null})", "error: “material” must be a string"},
      {"kitchen.add", R"({"kind": "base", "material": "Oak"})", "error: no material “Oak”"},
      {"kitchen.add", R"({"kind": "Base", "material": "Chipboard 16"})",
       "error: kitchen unit kind must be base, sink, drawers, wall, base-corner, wall-corner, dryer, oven or tall, "
       "not “Base”"},
      {"kitchen.add", R"({"kind": "base", "material": "Chipboard 16", "height": "tall"})",
       "error: kitchen unit: invalid type: string \"tall\", expected f64"},
  };
  EXPECT_EQ(test::run_steps(h, steps), std::vector<std::string>{});
  // A refusal at any stage, including the late one about the height, must leave no cabinet behind.
  EXPECT_TRUE(h.project.cabinets.empty());
}

}  // namespace
}  // namespace velk
