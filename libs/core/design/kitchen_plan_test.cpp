/*
 * Runs kitchen.plan through the command path and checks its reply, and that the project and its
 * undo list stay untouched. The first test covers lengths and free lengths with no room, the
 * second when the room is taken into account.
 */
#include "core/design/kitchen_plan.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"

namespace velk {
namespace {

using test::run_text;

// The back wall is given 3000 mm, the left one 1800, and the right one no length, so the three
// walls show each way a length can turn out without a room.
TEST(KitchenPlan, PlansWithoutChangingTheProject) {
  ProjectHistory h{test::sample_project()};
  const std::string params = R"({"material": "Chipboard 16", "length": 3000,
      "base": [{"kind": "base", "width": 2400}], "wall": [{"kind": "wall", "width": 2650.04}],
      "left": {"length": 1800, "base": [{"kind": "base"}]}, "right": {"wall": [{"kind": "wall"}]}})";
  const Project before = h.project;
  const std::string first = run_text(h, "kitchen.plan", params);
  // A second equal reply shows that the first plan left nothing behind, such as used-up ids.
  EXPECT_EQ(run_text(h, "kitchen.plan", params), first);
  EXPECT_EQ(h.project, before);
  EXPECT_TRUE(h.undo.empty());
  const json::Value reply = test::j(first);
  const json::Array& walls = reply.find("walls")->as_array();
  ASSERT_EQ(walls.size(), 3u) << first;
  // 3000 - 2650.04 is 349.96, rounded to a tenth.
  EXPECT_EQ(json::to_compact(*walls[0].find("free")), "350.0");
  EXPECT_EQ(walls[0].find("length")->as_double(), 3000);
  EXPECT_EQ(*walls[1].find("wall"), json::Value("left"));
  EXPECT_EQ(walls[1].find("free")->as_double(), 1800 - walls[1].find("base_end")->as_double());
  // With neither a given length nor a room there is nothing to measure against, so the field is
  // left out.
  EXPECT_EQ(walls[2].find("free"), nullptr);
  EXPECT_EQ(*reply.find("room"), json::Value(json::Array{}));
  // A layout that does not fit is planned with a negative free length; a refused one fails alike.
  const std::string too_long = R"({"material": "Chipboard 16", "length": 1000, "base": [{"kind": "base", "width": 1200}]})";
  const json::Value over = test::j(run_text(h, "kitchen.plan", too_long));
  EXPECT_EQ(over.find("walls")->as_array()[0].find("free")->as_double(), -200);
  // The message names kitchen.run because the plan passes on the error of the run it tries.
  EXPECT_EQ(run_text(h, "kitchen.plan", R"({"base": []})"), "error: kitchen.run: give base and/or wall units");
}

TEST(KitchenPlan, TheRoomAppliesNearItsOrigin) {
  Project p = test::sample_project();
  p.room = Room{.width = 3000, .depth = 2500};
  p.room->items.push_back(Item{.kind = ItemKind::Window, .name = "Window", .at = 500, .width = 1200, .height = 1400,
                               .bottom = 850, .depth = 100, .off = 20});
  ProjectHistory h{p};
  const auto plan = [&](std::string_view origin) {
    return test::j(run_text(h, "kitchen.plan", std::string(R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "origin": )") +
                                                   std::string(origin) + "}"));
  };
  // 0.4 mm off the room's origin is within the limit of 0.5. The item then reaches from 500 to 500
  // + 1200 = 1700, its top is 850 + 1400 = 2250 and its depth 100 + 20 = 120.
  const json::Value near = plan("[0.4, 0, 0]");
  EXPECT_EQ(json::to_compact(*near.find("room")),
            R"([{"bottom":850.0,"depth":120.0,"from":500.0,"kind":"window","name":"Window","to":1700.0,"top":2250.0,"wall":"back"}])");
  // The wall's length comes from the room: 3000 less one unit of 600.
  EXPECT_EQ(near.find("walls")->as_array()[0].find("free")->as_double(), 2400);
  // Exactly 0.5 is already too far, so both the items and the wall length vanish.
  const json::Value off = plan("[0.5, 0, 0]");
  EXPECT_EQ(*off.find("room"), json::Value(json::Array{}));
  EXPECT_EQ(off.find("walls")->as_array()[0].find("length"), nullptr);
}

}  // namespace
}  // namespace velk
