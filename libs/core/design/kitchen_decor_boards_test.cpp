/*
 * Runs kitchen.run on the sample project with plinth or visor boards among its parameters and
 * compares the boards laid with expected boxes in world millimetres. Each test starts from its own
 * history, so ids count up from the same point. Special sheets join the project's materials before
 * the command runs, because it finds a material by name.
 */
#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/design/kitchen_decor.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {
namespace {

using test::run_text;

// The world boxes of the tree panels, by id.
std::vector<std::pair<Id, Box>> panel_boxes(const Project& p) {
  std::vector<std::pair<Id, Box>> out;
  const std::vector<BuiltPart> parts = expand_parts(p).value();
  for (const BuiltPart& part : parts) {
    // Panel 0 marks a part that comes from no tree panel. The rest keep the order expand_parts
    // gives, so a comparison of the whole list checks the order too.
    if (part.panel == 0) continue;
    Point hi = part.box_origin;
    for (int k = 0; k < 3; ++k) hi[k] += part.box_size[k];
    out.emplace_back(part.panel, Box{part.box_origin, hi});
  }
  return out;
}

TEST(KitchenDecorBoards, PlinthStripsPerUnitAndSheet) {
  ProjectHistory h{test::sample_project()};
  h.project.materials.push_back(Material{.name = "Short", .thickness = 16, .sheet = {1000, 500}, .trim = 10});
  // The 1200 mm unit is halved into 600 + 600, not cut as 980 + 220. Its own plinth value makes
  // its strips 80 high instead of 100, and the unit without legs gets no strip.
  const std::string reply = run_text(h, "kitchen.run", R"({"material": "Chipboard 16",
      "base": [{"kind": "base"}, {"kind": "base", "width": 1200, "plinth": 80}, {"kind": "base", "legs": false}],
      "plinth": {"material": "Short"}})");
  ASSERT_FALSE(reply.starts_with("error")) << reply;
  // One strip under the 600 unit; the 1200 unit needs two of the 980 mm the sheet gives.
  EXPECT_EQ(panel_boxes(h.project),
            (std::vector<std::pair<Id, Box>>{{4, Box{{0, 0, 544}, {600, 100, 560}}},
                                              {5, Box{{600, 0, 544}, {1200, 80, 560}}},
                                              {6, Box{{1200, 0, 544}, {1800, 80, 560}}}}));
  EXPECT_EQ(h.project.kitchen_decor->made, (std::vector<Id>{4, 5, 6}));
  EXPECT_EQ(std::get<FreePanel>(h.project.objects[0].v).name, "Plinth strip");
}

TEST(KitchenDecorBoards, VisorOverWallUnitsWithTheCorniceOnTop) {
  ProjectHistory h{test::sample_project()};
  const std::string reply = run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "doors": 0,
      "wall": [{"kind": "wall"}, {"kind": "wall"}, {"kind": "wall"}],
      "visor": {"material": "Chipboard 16"}, "cornice": {"profile": "C"}})");
  ASSERT_FALSE(reply.starts_with("error")) << reply;
  // The board reaches 20 mm past the units at the open right end and at the front: 3 x 600 + 20 =
  // 1820 and 300 + 20 = 320. Its 16 mm thickness lifts the cornice from 2120 to 2136.
  EXPECT_EQ(panel_boxes(h.project), (std::vector<std::pair<Id, Box>>{{4, Box{{0, 2120, 0}, {1820, 2136, 320}}}}));
  ASSERT_EQ(h.project.moldings.size(), 1u);
  EXPECT_EQ(h.project.moldings[0].path, (std::vector<Point>{{0, 2136, 320}, {1820, 2136, 320}, {1820, 2136, 0}}));
  // The visor has the lower id, yet moldings are listed before visors.
  EXPECT_EQ(h.project.kitchen_decor->made, (std::vector<Id>{5, 4}));
}

TEST(KitchenDecorBoards, DecorBoardsNeedALengthAfterTheTrims) {
  ProjectHistory h{test::sample_project()};
  h.project.materials.push_back(Material{.name = "Scrap", .thickness = 16, .sheet = {20, 10}});
  EXPECT_EQ(run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "plinth": {"material": "Scrap"}})"),
            "error: material “Scrap”: its sheet leaves no length for decor boards once trimmed");
}

}  // namespace
}  // namespace velk
