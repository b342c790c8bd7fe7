// Escape, Ctrl+click and the four views of the real window under an X server of its own, driven
// as a person drives it: xdotool's clicks, and keys held down and let go. What the window holds
// is read over its link (the project after Delete), what it shows through the X server's picture.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/link/pipe_link.h"
#include "core/link/unix_socket.h"
#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"

namespace velk {
namespace {
namespace view_keys_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where things are in the 1400 × 900 window on the project of two front panels, "Left" at
// x 0..700 and "Right" at 800..1500, 300 high: the two panels and empty floor in the 3D view as
// it fits them, the rows of the Model structure tab, tiles of the Tools tab, the File menu's
// title, a place where the pointer hovers nothing, and the maximise buttons of the four windows.
struct Point {
  int x, y;
};
constexpr Point left_panel{470, 470}, right_panel{810, 525}, right_corner{662, 440}, empty_floor{640, 250};
constexpr Point left_row{1045, 592}, right_row{1049, 614};
constexpr Point door_tile{47, 362}, fasteners_tile{124, 439}, move_tile{46, 531};
constexpr Point tools_tab{130, 300}, file_title{24, 45}, nowhere{1300, 70};
constexpr Point front_maximise{622, 138}, whole_area_maximise{978, 138};
// The four windows' insides, clear of their titles and buttons: {x0, y0, x1, y1}.
constexpr int quarters[4][4] = {{300, 160, 600, 480}, {660, 160, 960, 480}, {300, 530, 600, 860}, {660, 530, 960, 860}};

class KeysWindow {
 public:
  KeysWindow() {
    log_ = dir_ / "log";
    tools_ = test::run_program({"sh", "-c", "command -v xdotool && command -v xwd"}, {}, log_) == 0;
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    env_ = {"DISPLAY=" + display_.name(), "XDG_RUNTIME_DIR=" + (dir_ / "run").string(),
            "XDG_CONFIG_HOME=" + (dir_ / "config").string(), "HOME=" + dir_.path().string(), "USERNAME=e2e"};
  }
  ~KeysWindow() {
    if (velk_ != 0) {
      ::kill(velk_, SIGTERM);
      ::waitpid(velk_, nullptr, 0);
    }
  }
  bool can_run() const { return !display_.name().empty() && tools_; }

  // The two panels' project made with `velk design`, the window started on it; whether it came
  // up and answers on its link.
  bool start(std::vector<std::string> args) {
    const std::string project = (dir_ / "two.velk").string();
    for (const std::string& command :
         {std::string(R"(material.add {"name":"White 16","thickness":16})"),
          std::string(R"(panel.add {"material":"White 16","plane":"front","size":[700,300],"position":[0,0,0],"name":"Left"})"),
          std::string(R"(panel.add {"material":"White 16","plane":"front","size":[700,300],"position":[800,0,0],"name":"Right"})")}) {
      const std::size_t space = command.find(' ');
      if (test::run_program({VELK_BINARY, "design", project, command.substr(0, space), command.substr(space + 1)}, env_, log_) != 0)
        return false;
    }
    args.insert(args.begin(), {VELK_BINARY, project});
    velk_ = test::start_program(args, env_, log_);
    if (velk_ == 0) return false;
    const bool drawn = test::wait_until(
        [&] {
          const std::optional<test::ScreenPicture> p = picture();
          return p && p->width >= 1400 && p->at(300, 45)[0] + p->at(300, 45)[1] > 20;
        },
        60s);
    std::this_thread::sleep_for(1500ms);  // the start-up's late frames
    return drawn && test::wait_until([&] { return connect(); }, 20s);
  }

  int xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return test::run_program(args, env_, log_);
  }
  void move(Point p) {
    xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)});
    std::this_thread::sleep_for(300ms);
  }
  void click(Point p) {
    xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"});
    std::this_thread::sleep_for(400ms);
  }
  // A click with Ctrl held down around it, as a person holds it.
  void ctrl_click(Point p) {
    xdotool({"keydown", "ctrl"});
    std::this_thread::sleep_for(200ms);
    click(p);
    xdotool({"keyup", "ctrl"});
    std::this_thread::sleep_for(300ms);
  }
  // A key held down and let go.
  void press(const std::string& key) {
    xdotool({"keydown", key});
    std::this_thread::sleep_for(300ms);
    xdotool({"keyup", key});
    std::this_thread::sleep_for(400ms);
  }
  void wheel_up(Point p, int notches) {
    move(p);
    for (int i = 0; i < notches; ++i) xdotool({"click", "4"});
    std::this_thread::sleep_for(400ms);
  }

  test::ScreenPicture picture() const {
    return test::take_screen_picture(env_, dir_.path(), log_).value_or(test::ScreenPicture{});
  }
  // Kept beside the test program to be looked at.
  void keep(const test::ScreenPicture& p, const std::string& name) const {
    const fs::path kept = fs::read_symlink("/proc/self/exe").parent_path() / name;
    stbi_write_png(kept.c_str(), p.width, p.height, 3, p.rgb.data(), 3 * p.width);
  }

  // How many free panels the window's project holds; -1 when the link does not answer.
  int objects() {
    if (!link_ && !connect()) return -1;
    const LinkAnswer project = link_->call("project.get", json::Value(json::Object{}));
    if (!project) return -1;
    const json::Value* objects = project->find("objects");
    return objects && objects->is_array() ? int(objects->as_array().size()) : -1;
  }
  // The project as it was before the last command (Ctrl+Z held as a person does).
  void undo() { press("ctrl+z"); }

  std::string log() const { return test::read_file(log_); }

 private:
  bool connect() {
    auto fd = connect_unix_socket(dir_ / "run/velk-e2e.sock");
    if (!fd) return false;
    link_ = std::make_unique<PipeLink>(std::move(*fd));
    return true;
  }

  test::OwnXServer display_{"1600x1000x24"};
  test::TestFolder dir_;
  fs::path log_;
  bool tools_ = false;
  std::vector<std::string> env_;
  pid_t velk_ = 0;
  std::unique_ptr<PipeLink> link_;
};

// The pixels of the status line's left part that differ between two pictures (the message or
// hint there; Xvfb's pictures of Mesa's frames are told by change, not by colour).
int status_changes(const test::ScreenPicture& a, const test::ScreenPicture& b) {
  return test::differing_in_points(a, b, 0, 880, 700, 898);
}
// The menu's place under the File title.
int menu_changes(const test::ScreenPicture& a, const test::ScreenPicture& b) {
  return test::differing_in_points(a, b, 0, 60, 200, 240);
}
// The 3D view about a point.
int changes_about(const test::ScreenPicture& a, const test::ScreenPicture& b, Point p) {
  return test::differing_in_points(a, b, p.x - 12, p.y - 12, p.x + 12, p.y + 12);
}
int changes_in(const test::ScreenPicture& a, const test::ScreenPicture& b, const int (&r)[4]) {
  return test::differing_in_points(a, b, r[0], r[1], r[2], r[3]);
}

}  // namespace view_keys_e2e

using namespace view_keys_e2e;

TEST(ViewKeysEndToEnd, EscapeEndsTheRulerEachToolAMenuAndThenTheSelectionInThatOrder) {
  KeysWindow w;
  if (!w.can_run()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  ASSERT_TRUE(w.start({})) << w.log();
  w.move(nowhere);
  const test::ScreenPicture nothing_selected = w.picture();

  w.click(left_panel);
  w.move(right_corner);
  const test::ScreenPicture selected = w.picture();
  ASSERT_GT(status_changes(nothing_selected, selected), 100) << "no hint of the selected part";
  // The ruler on: its ring shows at the corner under the pointer. Escape turns it off, the
  // selection stays.
  w.press("m");
  ASSERT_TRUE(test::wait_until([&] { return changes_about(selected, w.picture(), right_corner) > 15; }, 5s));
  w.press("Escape");
  EXPECT_TRUE(test::wait_until([&] { return changes_about(selected, w.picture(), right_corner) < 4; }, 5s))
      << "the ruler is still on";
  EXPECT_LT(status_changes(selected, w.picture()), 5);

  // Each kind of tool: its hint takes the status line, and Escape gives back the selection's.
  struct Arming {
    const char* what;
    Point tile;  // {0, 0}: the guide lines' key G
  };
  for (const Arming& tool : {Arming{"an opening tool", door_tile}, Arming{"a Modify tool", move_tile},
                             Arming{"the fastener tool", fasteners_tile}, Arming{"the guide lines", {0, 0}}}) {
    if (tool.tile.x != 0) {
      w.wheel_up(tools_tab, 10);  // an armed tool's panel scrolls the tab to itself
      w.click(tool.tile);
    } else {
      w.press("g");
    }
    w.move(nowhere);
    EXPECT_TRUE(test::wait_until([&] { return status_changes(selected, w.picture()) > 100; }, 5s)) << tool.what << " not armed";
    w.press("Escape");
    EXPECT_TRUE(test::wait_until([&] { return status_changes(selected, w.picture()) < 5; }, 5s)) << tool.what << " still armed";
  }

  // An open menu goes first, then the tool under it.
  w.press("g");
  w.move(file_title);
  const test::ScreenPicture before_menu = w.picture();
  w.click(file_title);
  ASSERT_TRUE(test::wait_until([&] { return menu_changes(before_menu, w.picture()) > 3000; }, 5s)) << "the File menu did not open";
  w.press("Escape");
  EXPECT_TRUE(test::wait_until([&] { return menu_changes(before_menu, w.picture()) < 200; }, 5s)) << "the menu is still open";
  EXPECT_GT(status_changes(selected, w.picture()), 100) << "the guide lines went with the menu";
  w.press("Escape");
  w.move(nowhere);
  EXPECT_TRUE(test::wait_until([&] { return status_changes(selected, w.picture()) < 5; }, 5s)) << "the guide lines are still on";

  // Then the selection.
  w.press("Escape");
  EXPECT_TRUE(test::wait_until([&] { return status_changes(nothing_selected, w.picture()) < 5; }, 5s)) << "still selected";
  w.press("Delete");
  EXPECT_EQ(w.objects(), 2);
}

TEST(ViewKeysEndToEnd, CtrlClickAddsAPartInTheThreeDViewAndARowInTheTreeAndEmptySpaceKeepsThem) {
  KeysWindow w;
  if (!w.can_run()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  ASSERT_TRUE(w.start({})) << w.log();
  ASSERT_EQ(w.objects(), 2);

  w.click(left_panel);
  w.ctrl_click(right_panel);
  w.ctrl_click(empty_floor);  // changes nothing
  w.move(nowhere);
  w.keep(w.picture(), "ctrl_click_three_d.png");  // the Properties tab: "Parts selected: 2"
  w.press("Delete");
  EXPECT_TRUE(test::wait_until([&] { return w.objects() == 0; }, 5s)) << "objects left: " << w.objects();

  w.undo();
  ASSERT_TRUE(test::wait_until([&] { return w.objects() == 2; }, 5s));
  w.click(left_row);
  w.ctrl_click(right_row);
  w.move(nowhere);
  w.keep(w.picture(), "ctrl_click_tree.png");
  w.press("Delete");
  EXPECT_TRUE(test::wait_until([&] { return w.objects() == 0; }, 5s)) << "objects left: " << w.objects();
}

TEST(ViewKeysEndToEnd, MaximiseAndRestoreKeepTheSelectionAndTheFitKeyRefitsAllFourWindows) {
  KeysWindow w;
  if (!w.can_run()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  ASSERT_TRUE(w.start({"--quad", "--select", "0"})) << w.log();
  w.move(nowhere);
  const test::ScreenPicture fitted = w.picture();

  // Each window zoomed in about its middle, then the fit key: every window shows the model as
  // it was fitted at the start.
  for (const auto& q : quarters) w.wheel_up({(q[0] + q[2]) / 2, (q[1] + q[3]) / 2}, 3);
  w.move(nowhere);
  const test::ScreenPicture zoomed = w.picture();
  for (const auto& q : quarters) ASSERT_GT(changes_in(fitted, zoomed, q), 2000) << q[0] << ", " << q[1];
  w.press("5");
  const auto refitted = [&] {
    const test::ScreenPicture now = w.picture();
    for (const auto& q : quarters)
      if (changes_in(fitted, now, q) > 300) return false;
    return true;
  };
  EXPECT_TRUE(test::wait_until(refitted, 5s));
  const test::ScreenPicture after_fit = w.picture();
  w.keep(after_fit, "four_views_refitted.png");
  for (const auto& q : quarters) EXPECT_LT(changes_in(fitted, after_fit, q), 300) << q[0] << ", " << q[1];

  // "Front" maximised and back: the part chosen at the start is still selected, so Delete takes it.
  w.click(front_maximise);
  w.move(nowhere);
  ASSERT_TRUE(test::wait_until([&] { return changes_in(after_fit, w.picture(), quarters[3]) > 2000; }, 5s))
      << "not maximised";
  w.click(whole_area_maximise);
  w.move(nowhere);
  ASSERT_TRUE(test::wait_until([&] { return changes_in(after_fit, w.picture(), quarters[3]) < 2000; }, 5s))
      << "not back to four windows";
  w.press("Delete");
  EXPECT_TRUE(test::wait_until([&] { return w.objects() == 1; }, 5s)) << "objects left: " << w.objects();
}

}  // namespace
}  // namespace velk
