// The menu bar of a running window driven from outside: a click sent by xdotool opens the File
// menu, and the X server's own picture of the screen (xwd) shows it with its shortcut texts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts a program by its search path with the test's environment and the changes given;
// its output goes to `log`.
pid_t start_program(const std::vector<std::string>& args, const std::vector<std::string>& changes, const fs::path& log) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = entry.starts_with("VELK_LANG=");
    for (const std::string& c : changes) replaced = replaced || entry.starts_with(c.substr(0, c.find('=') + 1));
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  std::vector<char*> argv, envp;
  std::vector<std::string> a = args, e = env;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (std::string& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

int run_program(const std::vector<std::string>& args, const std::vector<std::string>& changes, const fs::path& log) {
  const pid_t pid = start_program(args, changes, log);
  if (pid == 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[3 * (std::size_t(y) * width + x)]; }
};

// A 24-bit TrueColor picture of xwd's file form (a big-endian header of 25 numbers, the window
// name, the colour table, then the rows).
std::optional<ScreenPicture> read_xwd(const fs::path& path) {
  const std::string data = test::read_file(path);
  if (data.size() < 100) return std::nullopt;
  const auto field = [&](int k) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(data.data()) + 4 * k;
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
  };
  const std::uint32_t header = field(0), width = field(4), height = field(5), byte_order = field(7);
  const std::uint32_t bits = field(11), line = field(12), colours = field(19);
  // Xvfb's 24-bit screens keep a pixel in 4 bytes, also where the header says 24 bits.
  if (width == 0 || height == 0 || line < 4 * width || (bits != 24 && bits != 32)) return std::nullopt;
  const std::size_t start = header + 12 * std::size_t(colours);
  if (data.size() < start + std::size_t(line) * height) return std::nullopt;
  ScreenPicture p{int(width), int(height), {}};
  p.rgb.reserve(3 * std::size_t(width) * height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(data.data()) + start + std::size_t(y) * line + 4 * x;
      const std::uint32_t v = byte_order == 0 ? (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 |
                                                  std::uint32_t(b[1]) << 8 | b[0])
                                               : (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                                                  std::uint32_t(b[2]) << 8 | b[3]);
      p.rgb.insert(p.rgb.end(), {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    }
  return p;
}

int differing_in(const ScreenPicture& a, const ScreenPicture& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])) > 8) {
          ++n;
          break;
        }
  return n;
}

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
  const pid_t velk = start_program({VELK_BINARY, (dir / "p.velk").string()}, env, log);
  ASSERT_NE(velk, 0);
  const auto picture = [&]() -> std::optional<ScreenPicture> {
    if (run_program({"xwd", "-root", "-silent", "-out", (dir / "screen.xwd").string()}, env, log) != 0) return std::nullopt;
    return read_xwd(dir / "screen.xwd");
  };
  // Up when the menu bar's panel is drawn: its fill is not the empty screen's black.
  std::optional<ScreenPicture> before;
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
  ASSERT_EQ(run_program({"xdotool", "mousemove", "24", "45", "click", "1"}, env, log), 0) << test::read_file(log);
  std::optional<ScreenPicture> after;
  int changed = 0;
  for (int i = 0; i < 40 && changed < 8000; ++i) {
    std::this_thread::sleep_for(250ms);
    after = picture();
    if (after) changed = differing_in(*before, *after, 0, 60, 200, 240);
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
  EXPECT_LT(differing_in(*before, *after, 760, 620, 1040, 740), 300);
}

}  // namespace
}  // namespace velk
