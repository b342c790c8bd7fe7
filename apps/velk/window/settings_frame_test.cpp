// The settings, the shortcuts, the guide and About inside the window's real frame: what a key
// press or a click in the Settings window changes, and what reaches settings.json.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/parts.h"
#include "app/selection.h"
#include "app/settings_changes.h"
#include "app/window_intents.h"
#include "core/i18n/language.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/start_options.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

constexpr Modifiers ctrl{.ctrl = true, .command = true};

// A window started on a configuration folder of its own, in a working folder without samples.
struct SettingsWindow {
  test::TestFolder dir;
  test::AppHarness h;
  explicit SettingsWindow(const std::string& settings_json = "") {
    h.fake.platform->folder = dir / "config";
    if (!settings_json.empty()) test::make_file(dir / "config/settings.json", settings_json);
    const fs::path here = fs::current_path();
    fs::create_directories(dir / "work");
    fs::current_path(dir / "work");
    h.fake.app = make_app(std::vector<std::string>{}, h.fake.platform);
    fs::current_path(here);
  }
  ~SettingsWindow() { set_language("en"); }
  std::string file() const { return test::read_file(dir / "config/settings.json"); }
  void press(Key key, Modifiers modifiers = {}) {
    h.ui.key(key, modifiers);
    h.frame();
  }
};

TEST(SettingsFrame, F7WritesTheWholeFileInItsOrder) {
  SettingsWindow w(R"({"scale":0.4,"language":""})");
  EXPECT_EQ(w.h.app().settings.scale, 1.0f);
  w.h.frame();
  w.press(Key::F7);
  EXPECT_FALSE(w.h.app().settings.grid.on);
  EXPECT_FALSE(w.h.app().three_d_view.grid.shown);  // the views follow
  EXPECT_EQ(w.file(), R"({
  "library_dirs": [],
  "language": "en",
  "texture_dirs": [],
  "grid": {
    "on": false,
    "step": 10.0,
    "major": 10
  },
  "keys": {},
  "scale": 1.0,
  "orders_dir": ""
})");
  // The status bar's grid toggle flips it back and saves too.
  w.h.click("Grid (F7)");
  EXPECT_TRUE(w.h.app().settings.grid.on);
  EXPECT_NE(w.file().find("\"on\": true"), std::string::npos);
}

TEST(SettingsFrame, TheMoreModifiersTheEarlierAShortcutIsTried) {
  SettingsWindow w;
  w.h.frame();
  ASSERT_TRUE(w.h.app().show_start_page);
  w.h.app().three_d_view.camera.yaw = 0.5f;
  w.press(Key::Num1, ctrl);
  EXPECT_FALSE(w.h.app().show_start_page);
  EXPECT_EQ(w.h.app().main_view, MainView::ThreeD);
  EXPECT_EQ(w.h.app().three_d_view.camera.yaw, 0.5f);  // view.3d, not cam.front
  w.press(Key::Num2, {.alt = true});
  EXPECT_EQ(w.h.app().three_d_view.mode, DisplayMode::HiddenLinesThin);
  w.h.app().four_views = true;
  w.press(Key::Num2);
  EXPECT_FLOAT_EQ(w.h.app().three_d_view.camera.yaw, 1.5707964f);
  EXPECT_FALSE(w.h.app().four_views);
  w.press(Key::M);
  EXPECT_TRUE(w.h.app().ruler);
  w.press(Key::M);
  EXPECT_FALSE(w.h.app().ruler);
}

TEST(SettingsFrame, CapturingF7ForTheRulerNotesTheClashAndF7RunsOnlyTheGrid) {
  SettingsWindow w;
  w.h.frame();
  w.h.click("Settings: language, grid");
  ASSERT_TRUE(w.h.app().open_windows.contains(Window::Settings));
  w.h.frame();
  EXPECT_EQ(*w.h.ui.widget("Settings/key/ruler").value, "M");

  w.h.click("Settings/key/ruler");
  EXPECT_EQ(w.h.app().shortcut_capture, "ruler");
  w.h.frame();  // a capture survives frames without a key press
  EXPECT_EQ(w.h.app().shortcut_capture, "ruler");
  EXPECT_EQ(*w.h.ui.widget("Settings/key/ruler").value, "press a combination…");
  w.press(Key::S, ctrl);  // taken by the capture: nothing is saved as a document
  EXPECT_EQ(w.h.app().settings.keys.at("ruler"), "Ctrl+S");
  EXPECT_FALSE(w.h.app().shortcut_capture);
  EXPECT_TRUE(w.h.fake.platform->dialogs.empty());

  w.h.click("Settings/key/ruler");
  w.press(Key::F7);
  EXPECT_EQ(w.h.app().settings.keys.at("ruler"), "F7");
  EXPECT_TRUE(w.h.app().settings.grid.on);  // the capture took the press
  w.h.frame();
  EXPECT_EQ(*w.h.ui.widget("Settings/clash/ruler").value, "same as “Grid: show or hide”");
  EXPECT_EQ(*w.h.ui.widget("Settings/clash/grid").value, "same as “Ruler”");
  EXPECT_NE(w.file().find("\"ruler\": \"F7\""), std::string::npos);

  w.press(Key::F7);
  EXPECT_FALSE(w.h.app().settings.grid.on);
  EXPECT_FALSE(w.h.app().ruler);

  // Escape cancels, closing the window ends a capture, Reset all keys brings the defaults back.
  w.h.click("Settings/key/grid");
  w.press(Key::Escape, ctrl);
  EXPECT_FALSE(w.h.app().shortcut_capture);
  EXPECT_FALSE(w.h.app().settings.keys.contains("grid"));
  w.h.click("Settings/key/grid");
  w.h.click("Settings: language, grid");
  EXPECT_FALSE(w.h.app().open_windows.contains(Window::Settings));
  EXPECT_FALSE(w.h.app().shortcut_capture);
  w.h.click("Settings: language, grid");
  w.h.frame();
  w.h.click("Settings/Reset all keys");
  EXPECT_TRUE(w.h.app().settings.keys.empty());
  EXPECT_NE(w.file().find("\"keys\": {}"), std::string::npos);
}

TEST(SettingsFrame, AScaleOrALanguageIsSavedAtOnceAndTheGuideFollowsTheLanguage) {
  SettingsWindow w;
  w.h.app().open_windows.set(Window::Settings, true);
  w.h.frame();
  EXPECT_EQ(*w.h.ui.widget("Settings/scale/100%").value, "selected");
  w.h.frame();  // a window fits itself to its contents in the frame after it opened
  w.h.click("Settings/scale/125%");
  EXPECT_EQ(w.h.app().settings.scale, 1.25f);
  EXPECT_NE(w.file().find("\"scale\": 1.25"), std::string::npos);

  w.h.click("Settings/language/uz");
  EXPECT_EQ(current_language(), "uz");
  EXPECT_NE(w.file().find("\"language\": \"uz\""), std::string::npos);
  w.h.frame();
  EXPECT_EQ(*w.h.ui.widget("Settings/language/uz").value, "selected");

  apply(w.h.app(), intent::OpenHelp{});
  w.h.frame();
  EXPECT_EQ(w.h.ui.widget("Help/guide").value, "# VELK bilan qanday ishlash kerak");
  apply(w.h.app(), intent::ShowHelpWindow{false});  // it lies over the Settings window
  w.h.frame();
  w.h.click("Settings/language/en");
  apply(w.h.app(), intent::OpenHelp{});
  w.h.frame();
  EXPECT_EQ(w.h.ui.widget("Help/guide").value, "# How to use VELK");

  apply(w.h.app(), intent::ShowAboutWindow{});
  w.h.frame();
  EXPECT_NE(w.h.ui.find("About/credits"), nullptr);
}

TEST(SettingsFrame, ALanguageForOneRunStaysOutOfTheFileUntilOneIsChosen) {
  set_language("ru");  // as --lang ru leaves it
  SettingsWindow w;
  EXPECT_EQ(w.h.app().settings.language, "ru");
  w.h.frame();
  w.press(Key::F7);
  EXPECT_NE(w.file().find("\"language\": \"\","), std::string::npos) << w.file();
  EXPECT_EQ(current_language(), "ru");
  w.h.app().open_windows.set(Window::Settings, true);
  w.h.frame();
  w.h.frame();
  EXPECT_EQ(*w.h.ui.widget("Settings/language/ru").value, "selected");
  w.h.click("Settings/language/uz");
  EXPECT_NE(w.file().find("\"language\": \"uz\","), std::string::npos) << w.file();
  w.press(Key::F7);
  EXPECT_NE(w.file().find("\"language\": \"uz\","), std::string::npos) << w.file();
}

// Built-in part names are made in the language of the build: picking another language builds the
// parts again, so the model structure names them in it, while the user's own names stay as given
// (a cabinet called "Shelf" is not turned into «Полка»).
TEST(SettingsFrame, PickingALanguageRenamesTheBuiltInParts) {
  SettingsWindow w;
  App& app = w.h.app();
  Project p;
  p.name = "Hall";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}};
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Shelf", .width = 600, .height = 720, .depth = 560,
                               .material = "Chipboard 16", .doors = 1, .door_material = "Chipboard 16"});
  active_document(app).history->project = std::move(p);
  app.show_start_page = false;
  refresh_parts(app);
  const auto door = std::ranges::find_if(*app.built_parts.parts, [](const BuiltPart& part) { return part.kind == Kind::Door; });
  ASSERT_NE(door, app.built_parts.parts->end());
  select_part(app, static_cast<std::size_t>(door - app.built_parts.parts->begin()));  // opens its cabinet's row
  app.open_windows.set(Window::Settings, true);
  w.h.frames(2);
  const auto part_named = [&](std::string_view name) {
    return std::ranges::any_of(*app.built_parts.parts, [&](const BuiltPart& part) { return part.name == name; });
  };
  const auto row_shown = [&](std::string_view path) { return w.h.ui.find(path) != nullptr; };
  ASSERT_TRUE(part_named("Door"));
  EXPECT_TRUE(row_shown("dock/structure/Cabinet: Shelf (5)/Doors (1)/Door"));

  w.h.click("Settings/language/ru");
  w.h.frame();
  EXPECT_TRUE(part_named("Дверь"));
  EXPECT_FALSE(part_named("Door"));
  EXPECT_TRUE(row_shown("dock/structure/Шкаф: Shelf (5)/Двери (1)/Дверь"));
  EXPECT_FALSE(row_shown("dock/structure/Шкаф: Shelf (5)/Двери (1)/Door"));

  w.h.click("Settings/language/uz");
  w.h.frame();
  EXPECT_TRUE(part_named("Eshik"));
  EXPECT_TRUE(row_shown("dock/structure/Shkaf: Shelf (5)/Eshiklar (1)/Eshik"));
}

TEST(SettingsFrame, TheGuideOptionOpensTheHelpWindow) {
  test::FakeApp f;
  const std::vector<std::string> args{"--guide"};
  EXPECT_TRUE(make_app(args, f.platform).open_windows.contains(Window::Help));
  EXPECT_FALSE(make_app(std::vector<std::string>{}, f.platform).open_windows.contains(Window::Help));
}

}  // namespace
}  // namespace velk
