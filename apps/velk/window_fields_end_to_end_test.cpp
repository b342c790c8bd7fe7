// The window's fields and settings as a user meets them, driven from outside with keys held as a
// person holds them: a language chosen for one run stays out of settings.json, a key typed into a
// field does not also run a shortcut, and a plain number field takes a formula after one click.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"
#include "velk/testing/window_desk.h"

namespace velk {
namespace window_fields {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Desk;

std::string settings_file(const Desk& desk) { return test::read_file(desk.config() / "settings.json"); }

// F7 turns the grid off, which the window saves at once.
bool grid_toggled_and_saved(Desk& desk, std::string_view grid_on) {
  desk.press("F7");
  return test::wait_until([&] { return settings_file(desk).find(grid_on) != std::string::npos; }, 10s);
}

TEST(WindowFieldsEndToEnd, ALanguageForOneRunIsNotStoredWhenAnotherSettingIsSaved) {
  Desk desk;
  if (!desk.can_drive()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  ASSERT_TRUE(desk.start_window(desk.dir(), "--lang ru")) << desk.log();
  ASSERT_TRUE(desk.drawn(60s)) << desk.log();
  ASSERT_TRUE(grid_toggled_and_saved(desk, R"("on": false)")) << desk.log();
  EXPECT_NE(settings_file(desk).find(R"("language": "",)"), std::string::npos) << settings_file(desk);
  desk.end_window();

  // VELK_LANG is as much a choice for one run; a stored language is kept as it was.
  ASSERT_TRUE(desk.start_window(desk.dir(), "", true, {"VELK_LANG=uz"})) << desk.log();
  ASSERT_TRUE(desk.drawn(60s)) << desk.log();
  ASSERT_TRUE(grid_toggled_and_saved(desk, R"("on": true)")) << desk.log();
  EXPECT_NE(settings_file(desk).find(R"("language": "",)"), std::string::npos) << settings_file(desk);
  desk.end_window();
  test::make_file(desk.config() / "settings.json", R"({"language":"uz"})");
  ASSERT_TRUE(desk.start_window(desk.dir(), "--lang ru")) << desk.log();
  ASSERT_TRUE(desk.drawn(60s)) << desk.log();
  ASSERT_TRUE(grid_toggled_and_saved(desk, R"("on": false)")) << desk.log();
  EXPECT_NE(settings_file(desk).find(R"("language": "uz",)"), std::string::npos) << settings_file(desk);
}

// A project with a cabinet, so that the 3D view shows what a camera key would change.
void cabinet_project(Desk& desk) {
  ASSERT_EQ(desk.velk(desk.dir(), R"(design p.velk material.add '{"name":"Oak","thickness":18}')"), 0) << desk.log();
  ASSERT_EQ(desk.velk(desk.dir(), R"(design p.velk cabinet.add '{"width":600,"height":720,"depth":560,"material":"Oak","doors":1}')"), 0)
      << desk.log();
}

// Where the Room window first shows the new room's "Back wall length" field and the "Create the
// room" button, below its description, at the scale 1, in the pointer's coordinates. (Under
// Xvfb the window's picture may be drawn narrower than the window; the pointer keeps the window's
// own coordinates.)
constexpr int room_width_x = 735, room_width_y = 182;
constexpr int create_room_x = 637, create_room_y = 256;

// Typed with a pause after each key, as a person types.
void type_text(Desk& desk, const std::string& text) {
  desk.xdotool({"type", "--delay", "150", text});
  std::this_thread::sleep_for(500ms);
}

TEST(WindowFieldsEndToEnd, ADigitTypedIntoAFieldRunsNoShortcutAndAPlainNumberFieldTakesAFormula) {
  Desk desk;
  if (!desk.can_drive()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  cabinet_project(desk);
  ASSERT_TRUE(desk.start_window(desk.dir(), "p.velk --room")) << desk.log();
  ASSERT_TRUE(desk.drawn(60s)) << desk.log();
  std::this_thread::sleep_for(2s);  // the start-up's late frames
  const std::optional<test::ScreenPicture> before = desk.screen();
  ASSERT_TRUE(before);

  // One click makes the field a text field; "2", the left camera's key, goes into it at once.
  desk.xdotool({"mousemove", std::to_string(room_width_x), std::to_string(room_width_y), "click", "1"});
  std::this_thread::sleep_for(100ms);
  desk.press("2");
  std::this_thread::sleep_for(1s);
  const std::optional<test::ScreenPicture> after = desk.screen();
  ASSERT_TRUE(after);
  // The 3D view left of the Room window is as it was: the camera did not turn to the left.
  EXPECT_LT(test::differing_in(*before, *after, 300, 130, 420, 850), 200);

  // More digits; Ctrl+A takes them all, and a formula typed over them, Enter, makes the room that
  // long.
  type_text(desk, "+1232");
  desk.press("ctrl+a");
  type_text(desk, "1200+34.56");
  desk.press("Return");
  std::this_thread::sleep_for(500ms);
  desk.xdotool({"mousemove", std::to_string(create_room_x), std::to_string(create_room_y), "click", "1"});
  std::string project;
  EXPECT_TRUE(test::wait_until(
      [&] { return (project = desk.ask(test::window_request("project.get"))).find(R"("room")") != std::string::npos; }, 10s))
      << project;
  EXPECT_NE(project.find("1234.56"), std::string::npos) << project;
}

}  // namespace window_fields
}  // namespace velk
