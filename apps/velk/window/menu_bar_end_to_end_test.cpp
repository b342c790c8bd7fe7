// The menu bar of a running window driven from outside: a click sent by xdotool opens the File
// menu, and the X server's own picture of the screen (xwd) shows it with its shortcut texts.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/x_session.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(MenuBarEndToEnd, AClickFromOutsideOpensTheFileMenuInTheScreensPicture) {
  test::OwnXServer display("1600x1000x24");
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  fs::copy_file(VELK_VIEWS_TESTDATA "/wardrobe.velk", dir / "p.velk");
  const fs::path log = dir / "log";
  const std::vector<std::string> env{"DISPLAY=" + display.name(), "XDG_RUNTIME_DIR=" + (dir / "run").string(),
                                     "XDG_CONFIG_HOME=" + (dir / "config").string()};
  const pid_t velk = test::start_program({VELK_BINARY, (dir / "p.velk").string()}, env, log);
  ASSERT_NE(velk, 0);
  const auto picture = [&] { return test::take_screen_picture(env, dir.path(), log); };
  // Up when the menu bar's panel is drawn: its fill is not the empty screen's black.
  std::optional<test::ScreenPicture> before;
  for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(250ms)) {
    before = picture();
    if (before && before->width >= 1400 && before->at(300, 45)[0] + before->at(300, 45)[1] > 20) break;
    before.reset();
  }
  ASSERT_TRUE(before) << test::read_file(log);
  std::this_thread::sleep_for(1s);  // the start-up's late frames
  before = picture();
  ASSERT_TRUE(before);

  // "File" is the first title of the menu bar, at the left under the toolbar.
  ASSERT_EQ(test::run_program({"xdotool", "mousemove", "24", "45", "click", "1"}, env, log), 0) << test::read_file(log);
  std::optional<test::ScreenPicture> after;
  int changed = 0;
  for (int i = 0; i < 40 && changed < 8000; ++i) {
    std::this_thread::sleep_for(250ms);
    after = picture();
    if (after) changed = test::differing_in(*before, *after, 0, 60, 200, 240);
  }
  ::kill(velk, SIGTERM);
  int status = 0;
  ::waitpid(velk, &status, 0);
  ASSERT_TRUE(after);
  // Kept beside the test program to be looked at, wherever the test is started from.
  const fs::path kept = fs::read_symlink("/proc/self/exe").parent_path() / "menu_bar_file_menu.png";
  stbi_write_png(kept.c_str(), after->width, after->height, 3, after->rgb.data(), 3 * after->width);
  // The open menu covers the area under its title (36,000 pixels); the model structure panel at
  // the right stays as it was.
  EXPECT_GT(changed, 8000);
  EXPECT_LT(test::differing_in(*before, *after, 760, 620, 1040, 740), 300);
}

}  // namespace
}  // namespace velk
