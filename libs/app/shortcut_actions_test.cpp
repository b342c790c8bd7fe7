/*
 * Runs actions by id on a fake App and checks the state each one leaves behind. The camera cases
 * start from a fresh App per row, while the view, ruler and undo checks carry one App through
 * several presses, so their order matters.
 */
#include "app/shortcut_actions.h"

#include <gtest/gtest.h>

#include <numbers>

#include "app/command.h"
#include "app/testing/fake_platform.h"
#include "core/json/text_source.h"

namespace velk {
namespace {

TEST(ShortcutActions, TheFitKeyRefitsTheFourWindowsAsTheToolbarDoes) {
  test::FakeApp f;
  f.app.four_views = true;
  f.app.three_d_view.fitted = true;
  // Every flag starts true, so the checks below pass only if the key cleared each one.
  for (ViewState& view : f.app.fixed_views) view.fitted = true;
  run_shortcut(f.app, "cam.fit");
  EXPECT_FALSE(f.app.three_d_view.fitted);
  for (const ViewState& view : f.app.fixed_views) EXPECT_FALSE(view.fitted) << *view.name;
}

TEST(ShortcutActions, CamerasViewsAndModes) {
  struct Case {
    std::string_view action;
    float yaw, pitch;
    bool four_views;
  };
  constexpr float deg = std::numbers::pi_v<float> / 180;
  const Case cases[] = {
      {"cam.front", 0, 0, false},
      {"cam.left", 90 * deg, 0, false},
      {"cam.top", 0, 1.569051f, false},
      {"cam.iso", -20 * deg, 20 * deg, false},
      {"cam.fit", 0.3f, 0.2f, true},  // the angles and the four views stay; the view fits again
  };
  for (const Case& c : cases) {
    // The starting values differ from what the camera keys set: the Parts tab, the start page
    // shown, four views on, angles 0.3 and 0.2. A field that an action forgets to write therefore
    // fails its check.
    test::FakeApp f;
    f.app.show_start_page = true;
    f.app.four_views = true;
    f.app.main_view = MainView::Parts;
    f.app.three_d_view.camera.yaw = 0.3f;
    f.app.three_d_view.camera.pitch = 0.2f;
    f.app.three_d_view.fitted = true;
    run_shortcut(f.app, c.action);
    EXPECT_FALSE(f.app.show_start_page) << c.action;
    EXPECT_EQ(f.app.main_view, MainView::ThreeD) << c.action;
    EXPECT_FLOAT_EQ(f.app.three_d_view.camera.yaw, c.yaw) << c.action;
    EXPECT_FLOAT_EQ(f.app.three_d_view.camera.pitch, c.pitch) << c.action;
    EXPECT_EQ(f.app.four_views, c.four_views) << c.action;
    EXPECT_EQ(f.app.three_d_view.fitted, c.action != "cam.fit") << c.action;
  }
  // One App goes through all the view keys. The 3D key comes last, so it is checked starting from
  // the cutting tab.
  test::FakeApp f;
  const std::pair<std::string_view, MainView> views[] = {
      {"view.front", MainView::Front}, {"view.parts", MainView::Parts}, {"view.cut", MainView::Cutting},
      {"view.3d", MainView::ThreeD}};
  for (const auto& [action, view] : views) {
    run_shortcut(f.app, action);
    EXPECT_EQ(f.app.main_view, view) << action;
  }
  run_shortcut(f.app, "mode.xray");
  EXPECT_EQ(f.app.three_d_view.mode, DisplayMode::XRay);
  run_shortcut(f.app, "open");
  EXPECT_TRUE(f.app.openings_open);
}

TEST(ShortcutActions, TheRulerAndTheGuideToolTakeEachOthersPlace) {
  test::FakeApp f;
  // The guide tool is armed only with an active project, so this relies on the fake App having
  // one.
  run_shortcut(f.app, "guide");
  EXPECT_TRUE(f.app.tools.guide);
  EXPECT_EQ(f.app.main_view, MainView::Front);
  // M with the guide tool on: the guide tool off and the ruler on, in one press.
  run_shortcut(f.app, "ruler");
  EXPECT_FALSE(f.app.tools.guide);
  EXPECT_EQ(f.app.ruler, RulerState{});
  run_shortcut(f.app, "guide");
  EXPECT_FALSE(f.app.ruler);
  // Pressed while the tool is on, the key only drops it; nothing is armed in its place.
  run_shortcut(f.app, "guide");
  EXPECT_FALSE(f.app.tools.guide);
}

TEST(ShortcutActions, UndoWithNothingToUndoSaysNothing) {
  test::FakeApp f;
  run_shortcut(f.app, "undo");
  run_shortcut(f.app, "redo");
  EXPECT_FALSE(f.app.window_message);
  EXPECT_TRUE(f.platform->lines.empty());
  // Gives the history one step, so the material count goes from 0 to 1, back to 0 on undo and to 1
  // again on redo. It is an assertion because the checks below mean nothing if the add fails.
  ASSERT_TRUE(run_document_command(f.app, "material.add", json::parse(R"({"name":"Oak","thickness":18})").value()));
  run_shortcut(f.app, "undo");
  EXPECT_TRUE(active_project(f.app)->materials.empty());
  run_shortcut(f.app, "redo");
  EXPECT_EQ(active_project(f.app)->materials.size(), 1u);
}

}  // namespace
}  // namespace velk
