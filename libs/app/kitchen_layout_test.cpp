/*
 * Checks how the kitchen window's state turns into the parameters of `kitchen.run`, which states
 * enable the button, and what a build does to the project and the window. The fixture puts two
 * boards into a fake app, and its `params()` repairs the material choices before it builds the
 * parameters. `build_kitchen` reads the same `app.kitchen_layout`, so whatever a test leaves there
 * goes into the command. Expected units come from the row parser itself, so these tests pin the
 * keys and the choices, not the JSON of each unit.
 */
#include "app/kitchen_layout.h"

#include <gtest/gtest.h>

#include "app/palette_actions.h"

#include <cmath>
#include <functional>

#include "app/command.h"
#include "app/testing/fake_platform.h"
#include "core/design/kitchen_plan_line.h"
#include "core/json/json.h"

namespace velk {
namespace {

json::Value kitchen_json(std::string_view text) { return json::parse(text).value(); }

// The row must parse, as the result is unwrapped without a check.
json::Value kitchen_units(std::string_view row) { return json::Value(parse_kitchen_units(row).value()); }

struct KitchenBuild : ::testing::Test {
  test::FakeApp fake;
  App& app = fake.app;
  KitchenBuild() {
    // The order counts: the first board becomes the default material, and at 3 mm only the second
    // is within the 6 mm limit for a back panel.
    for (const char* material : {R"({"name":"Chipboard 16","thickness":16})", R"({"name":"HDF 3","thickness":3})"})
      EXPECT_TRUE(run_document_command(app, "material.add", kitchen_json(material)));
  }
  const Project& project() { return *active_project(app); }
  // Fills in `material` and `back` in the app's own state, so a later `build_kitchen` sends the
  // same choices. The placement is asked for anew on each call and moves once a kitchen stands.
  json::Value params() {
    keep_kitchen_choices_valid(app.kitchen_layout, project());
    return kitchen_build_params(app.kitchen_layout, project(), next_placement_x(app));
  }
};

TEST_F(KitchenBuild, TheDefaultRowsInAProjectWithoutARoomSendTheseParameters) {
  json::Value want = kitchen_json(R"({"origin": [0.0, 0, 0], "material": "Chipboard 16", "back": "HDF 3",
                                      "plinth": {}, "handle": {"centres": 128}})");
  want.as_object().insert("base", kitchen_units("base-corner sink:800@480x420 drawers"));
  want.as_object().insert("wall", kitchen_units("wall-corner wall:310 dryer wall"));
  EXPECT_EQ(json::to_compact(params()), json::to_compact(want));

  // The press runs exactly that command; a success closes the window and fits the view.
  app.open_windows.set(Window::KitchenLayout, true);
  // Set beforehand, so that the false expected below can only come from the build.
  app.three_d_view.fitted = true;
  build_kitchen(app);
  ASSERT_FALSE(fake.platform->lines.empty());
  // Only the start is compared, as the log line may go on after the parameters.
  EXPECT_TRUE(fake.platform->lines.back().starts_with("[command] kitchen.run " + json::to_compact(want)))
      << fake.platform->lines.back();
  EXPECT_FALSE(app.open_windows.contains(Window::KitchenLayout));
  EXPECT_FALSE(app.three_d_view.fitted);
  EXPECT_FALSE(project().cabinets.empty());

  // The next kitchen goes 50 mm right of the first.
  double right = 0;
  // The right edge is the largest x origin plus x size over the built parts: a part at 600 that is
  // 400 wide reaches 1000, and the next origin would be 1050.
  for (const BuiltPart& part : *app.built_parts.parts) right = std::max(right, part.box_origin[0] + part.box_size[0]);
  EXPECT_NEAR(params().find("origin")->as_array()[0].as_double(), right + 50, 1);
}

// Each case changes the default state and looks at one key of the parameters, either for its exact
// value or for its absence.
TEST_F(KitchenBuild, EachChoiceDecidesItsKey) {
  struct Case {
    const char* what;
    std::function<void(KitchenLayoutState&)> set;
    const char* key;
    std::optional<const char*> value;  // none: the key is absent
  };
  // Row indices follow `kitchen_row_keys`: 2 is `left.base`, 3 is `left.wall` and 4 is
  // `right.base`, and a dotted key becomes an object nested under its side. Profile names arrive
  // trimmed, so " P1 " is sent as "P1". The case without a back panel needs `back_chosen`, or
  // `params()` would fill in HDF 3 again.
  const std::vector<Case> cases = {
      {"only the right base row", [](KitchenLayoutState& s) { s.rows[4] = "base"; }, "right", R"({"base":[{"kind":"base"}]})"},
      {"no left rows", [](KitchenLayoutState& s) { s.rows[4] = "base"; }, "left", std::nullopt},
      {"both left rows", [](KitchenLayoutState& s) { s.rows[2] = "base"; s.rows[3] = "wall"; }, "left",
       R"({"base":[{"kind":"base"}],"wall":[{"kind":"wall"}]})"},
      {"a row that does not parse", [](KitchenLayoutState& s) { s.rows[0] = "base:wide"; }, "base", std::nullopt},
      {"a top plinth without a countertop", [](KitchenLayoutState& s) { s.top_plinth_profile = "P1"; }, "top_plinth",
       std::nullopt},
      {"a top plinth over a countertop", [](KitchenLayoutState& s) { s.top_plinth_profile = " P1 "; s.countertop = "Chipboard 16"; },
       "top_plinth", R"({"profile":"P1"})"},
      {"a cornice of spaces", [](KitchenLayoutState& s) { s.cornice_profile = "   "; }, "cornice", std::nullopt},
      {"a cornice with spaces around", [](KitchenLayoutState& s) { s.cornice_profile = "  Crown 40 "; }, "cornice",
       R"({"profile":"Crown 40"})"},
      {"a plinth profile", [](KitchenLayoutState& s) { s.plinth_profile = " Pl "; }, "plinth", R"({"profile":"Pl"})"},
      {"no plinth strips", [](KitchenLayoutState& s) { s.plinth_strips = false; }, "plinth", std::nullopt},
      {"no back panel chosen", [](KitchenLayoutState& s) { s.back_chosen = true; s.back.reset(); }, "back", std::nullopt},
      {"no handle centres", [](KitchenLayoutState& s) { s.handle_centres.reset(); }, "handle", std::nullopt},
      {"a visor", [](KitchenLayoutState& s) { s.visor = "HDF 3"; }, "visor", R"({"material":"HDF 3"})"},
      {"edges", [](KitchenLayoutState& s) { s.door_edge = "ABS 2"; }, "door_edge", R"("ABS 2")"},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so that no choice leaks into the next; `params()` picks the
    // material again.
    app.kitchen_layout = KitchenLayoutState{};
    c.set(app.kitchen_layout);
    const json::Value p = params();
    // Points into `p`, which therefore has to stay alive until the comparison.
    const json::Value* got = p.find(c.key);
    if (!c.value) {
      EXPECT_EQ(got, nullptr) << c.what;
    } else {
      ASSERT_NE(got, nullptr) << c.what;
      EXPECT_EQ(json::to_compact(*got), json::to_compact(kitchen_json(*c.value))) << c.what;
    }
  }
}

// An empty project with one 16 mm board: the parameters exactly, without and with a room.
TEST(KitchenBuildDefaults, OneBoardAndNoRoomOrARoom) {
  // With a 16 mm board alone nothing is thin enough for a back panel, so the expected parameters
  // have no `back` key.
  test::FakeApp fake;
  App& app = fake.app;
  ASSERT_TRUE(run_document_command(app, "material.add", kitchen_json(R"({"name":"Chipboard 16","thickness":16})")));
  keep_kitchen_choices_valid(app.kitchen_layout, *active_project(app));
  EXPECT_TRUE(kitchen_build_enabled(app.kitchen_layout));
  const json::Value base = kitchen_units("base-corner sink:800@480x420 drawers");
  ASSERT_EQ(base.as_array().size(), 3u);
  const json::Value wall = kitchen_units("wall-corner wall:310 dryer wall");
  ASSERT_EQ(wall.as_array().size(), 4u);
  // Both expectations share these pieces and differ only in their head: `origin` without a room,
  // `replace` with one. This piece ends in a comma and `rest` closes the object, so they join in
  // this order only.
  const std::string units = R"("base":)" + json::to_compact(base) + R"(,"wall":)" + json::to_compact(wall) + ",";
  const std::string rest = R"("plinth":{},"handle":{"centres":128}})";
  EXPECT_EQ(json::to_compact(kitchen_build_params(app.kitchen_layout, *active_project(app), next_placement_x(app))),
            json::to_compact(kitchen_json(R"({"origin":[0.0,0,0],"material":"Chipboard 16",)" + units + rest)));
  ASSERT_TRUE(run_document_command(app, "room.set", kitchen_json(R"({"width":3600,"depth":2400})")));
  EXPECT_EQ(json::to_compact(kitchen_build_params(app.kitchen_layout, *active_project(app), next_placement_x(app))),
            json::to_compact(kitchen_json(R"({"replace":true,"material":"Chipboard 16",)" + units + rest)));

  // In the room each build replaces the kitchen before it, one undo step each.
  const Document& d = active_document(app);
  build_kitchen(app);
  // Taken after the first build, so the undo comparison below counts the second build alone.
  const std::size_t cabinets = active_project(app)->cabinets.size(), undo = d.history->undo.size();
  // Three base units and four wall units. The second build has the three base units only; had it
  // added to the kitchen instead of replacing it, there would be ten.
  ASSERT_EQ(cabinets, 7u);
  app.kitchen_layout.rows[1].clear();  // the base units alone this time
  build_kitchen(app);
  EXPECT_FALSE(app.window_message);
  EXPECT_EQ(active_project(app)->cabinets.size(), 3u);
  EXPECT_EQ(d.history->undo.size(), undo + 1);
}

TEST(KitchenBuildDefaults, TheButtonNeedsAMaterialRowsThatParseAndOneThatIsNotBlank) {
  struct Case {
    const char* what;
    std::function<void(KitchenLayoutState&)> set;
    bool enabled;
  };
  // The rows of spaces count as blank, while a single unit in any row is enough. In "wall shelf"
  // the first token is good, yet the second makes the whole row fail and disables the button.
  const std::vector<Case> cases = {
      {"the defaults", [](KitchenLayoutState&) {}, true},
      {"no material", [](KitchenLayoutState& s) { s.material.reset(); }, false},
      {"every row cleared", [](KitchenLayoutState& s) { s.rows.fill(""); }, false},
      {"rows of spaces", [](KitchenLayoutState& s) { s.rows.fill("   "); }, false},
      {"one side row only", [](KitchenLayoutState& s) { s.rows.fill(" "); s.rows[5] = "wall"; }, true},
      {"a bad token in a side row", [](KitchenLayoutState& s) { s.rows[3] = "wall shelf"; }, false},
  };
  for (const Case& c : cases) {
    KitchenLayoutState s;
    // Set before the case runs, so that a case can take the material away again.
    s.material = "Chipboard 16";
    c.set(s);
    EXPECT_EQ(kitchen_build_enabled(s), c.enabled) << c.what;
  }
  // The function returns the error, so false here means that the row parses.
  EXPECT_FALSE(kitchen_row_error("base sink:800"));
  EXPECT_FALSE(kitchen_row_error(""));
  ASSERT_TRUE(kitchen_row_error("base:wide"));
  // The message quotes the token that failed, which lets the user find it in a long row.
  EXPECT_NE(kitchen_row_error("base:wide")->find("base:wide"), std::string::npos);
}

TEST_F(KitchenBuild, ARoomReplacesTheKitchenInsteadOfPlacingIt) {
  // Written straight into the project, without the `room.set` command.
  active_document(app).history->project.room = Room{.width = 3000, .depth = 2500};
  const json::Value p = params();
  EXPECT_EQ(p.find("origin"), nullptr);
  EXPECT_EQ(*p.find("replace"), json::Value(true));
}

TEST_F(KitchenBuild, TheMaterialChoicesFollowTheProject) {
  KitchenLayoutState& s = app.kitchen_layout;
  s.material = "Gone";
  keep_kitchen_choices_valid(s, project());
  EXPECT_EQ(s.material, "Chipboard 16");
  EXPECT_EQ(s.back, "HDF 3");
  // A chosen back of none stays none; a chosen one that left the project is replaced.
  s.back_chosen = true;
  // With `back_chosen` set, an empty `back` is a decision and must not be refilled with the thin
  // board.
  s.back.reset();
  keep_kitchen_choices_valid(s, project());
  EXPECT_EQ(s.back, std::nullopt);
  s.back = "Gone";
  keep_kitchen_choices_valid(s, project());
  EXPECT_EQ(s.back, "HDF 3");
  // Without any boards there is nothing to fall back on, so even a chosen back ends as none.
  keep_kitchen_choices_valid(s, Project{});
  EXPECT_EQ(s.material, std::nullopt);
  EXPECT_EQ(s.back, std::nullopt);
}

TEST_F(KitchenBuild, ARefusedBuildKeepsTheWindowOpenWithTheMessage) {
  // `params()` is not used in this test, because it would replace the unknown name with Chipboard
  // 16 and the build would not be refused.
  app.kitchen_layout.material = "No such board";
  app.open_windows.set(Window::KitchenLayout, true);
  // A copy, since `project()` returns a reference to the live project and would compare it with
  // itself.
  const Project before = project();
  build_kitchen(app);
  EXPECT_EQ(project(), before);
  EXPECT_TRUE(app.open_windows.contains(Window::KitchenLayout));
  EXPECT_TRUE(app.window_message.has_value());
}

}  // namespace
}  // namespace velk
