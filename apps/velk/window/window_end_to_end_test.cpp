// The window itself, run as a user would under an X server of its own (Xvfb with Mesa).
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/util/testing/test_folder.h"
#include "ui/picture.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

struct WindowRun {
  int status = -1;
  std::string err;
};

// Runs `velk ARGS` in `folder` with the environment changes (an empty value unsets), under
// xvfb-run when `display` is set.
WindowRun run_window(const fs::path& folder, const std::vector<std::string>& args,
               const std::map<std::string, std::optional<std::string>>& env, bool display = true) {
  std::vector<std::string> argv;
#ifdef VELK_XVFB_RUN
  if (display) {
    // A display number of our own to start from, so that parallel tests do not race for one.
    argv = {VELK_XVFB_RUN, "-a", "-n", std::to_string(100 + ::getpid() % 800), "-s", "-screen 0 1600x1000x24"};
  }
#endif
  argv.push_back(VELK_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    for (const auto& [name, value] : env) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    if (err < 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  WindowRun r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.err = test::read_file(folder / ".stderr");
  return r;
}

bool have_xvfb() {
#ifdef VELK_XVFB_RUN
  return true;
#else
  return false;
#endif
}

// The PNG's header: 8-bit RGBA of the size.
void expect_rgba_png(const std::string& png, std::uint32_t width, std::uint32_t height) {
  ASSERT_GE(png.size(), 33u);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(png[at])) << 24 | std::uint32_t(std::uint8_t(png[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint8_t(png[at + 3]);
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(16), width);
  EXPECT_EQ(be32(20), height);
  EXPECT_EQ(png[24], 8);  // bits per channel
  EXPECT_EQ(png[25], 6);  // RGBA
}

TEST(WindowEndToEnd, WithoutADisplayExitsWithOneLine) {
  TestFolder dir;
  const WindowRun r = run_window(dir.path(), {},
                                 {{"DISPLAY", std::nullopt}, {"XDG_CONFIG_HOME", (dir / "config").string()}}, false);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("the window cannot open: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(WindowEndToEnd, ScreenshotsEndTheWindowByThemselves) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  // Older configuration folders: the first name moves into place, the second stays.
  test::make_file(dir / "config/mirel-works/settings.json", "{}");
  fs::create_directories(dir / "config/sornel-kits");
  const std::map<std::string, std::optional<std::string>> env{{"XDG_CONFIG_HOME", (dir / "config").string()}};

  WindowRun r = run_window(dir.path(), {"--screenshot", "out.png", "--frames", "3"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = test::read_file(dir / "out.png");
  expect_rgba_png(png, 1400, 900);
  std::optional<ui::Picture> picture = ui::decode_picture(png);
  ASSERT_TRUE(picture);
  // The default dock between the 34-point toolbar and the 24-point status strip: a 280-point left
  // column, a 4-point gap (the window's fill), the middle column up to 996, a gap, and the
  // 400-point right column from 1000. Open panels' headers (26 points) are lighter than bodies.
  struct Sample {
    const char* what;
    std::size_t x, y;
    std::uint32_t rgb;
  };
  const Sample samples[] = {
      {"the 3D tab's body", 700, 450, 0x3C4452},      {"the gap right of the left column", 281, 450, 0x3B4453},
      {"the left column", 278, 450, 0x3C4452},        {"the middle column", 286, 450, 0x3C4452},
      {"the gap left of the right column", 998, 450, 0x3B4453}, {"the right column", 1001, 450, 0x3C4452},
      {"Tools' header", 20, 47, 0x4E5A6E},            {"the assistant's header", 1010, 47, 0x4E5A6E},
      {"below Tools' header", 20, 34 + 26 + 2, 0x3C4452}, {"the toolbar", 700, 20, 0x3C4452},
  };
  for (const Sample& s : samples) {
    const std::size_t at = (s.y * 1400 + s.x) * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(picture->rgba.begin() + at, picture->rgba.begin() + at + 4),
              (std::vector<std::uint8_t>{std::uint8_t(s.rgb >> 16), std::uint8_t(s.rgb >> 8), std::uint8_t(s.rgb), 0xFF}))
        << s.what;
  }
  EXPECT_TRUE(fs::exists(dir / "config/velk/settings.json"));
  EXPECT_FALSE(fs::exists(dir / "config/mirel-works"));
  EXPECT_TRUE(fs::exists(dir / "config/sornel-kits"));

  // An unreadable frame number asks at the fifth frame; the picture still comes.
  r = run_window(dir.path(), {"--screenshot", "late.png", "--frames", "abc"}, env);
  EXPECT_EQ(r.status, 0) << r.err;
  expect_rgba_png(test::read_file(dir / "late.png"), 1400, 900);

  // A picture that cannot be written is no success.
  r = run_window(dir.path(), {"--screenshot", "missing/out.png", "--frames", "0"}, env);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("screenshot: missing/out.png: ", 0), 0u) << r.err;
}

TEST(WindowEndToEnd, RecordingWritesNumberedFramesAndEnds) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  const WindowRun r = run_window(dir.path(), {"--record", "frames/take"}, {{"XDG_CONFIG_HOME", (dir / "config").string()}});
  ASSERT_EQ(r.status, 0) << r.err;
  // About 8.5 s at ten pictures a second, a picture that came late standing for several numbers.
  std::size_t count = 0;
  for (std::uint32_t n = 0; fs::exists(dir / "frames/take" / fmt::format("{:05}.png", n)); ++n) ++count;
  EXPECT_GE(count, 80u);
  EXPECT_LE(count, 100u);
  expect_rgba_png(test::read_file(dir / "frames/take/00000.png"), 1400, 900);
}

// Pixels of the status strip at the window's foot drawn in the window message's red.
std::size_t red_status_pixels(const ui::Picture& picture) {
  std::size_t red = 0;
  for (std::uint32_t y = picture.height - 24; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgba[(std::size_t{y} * picture.width + x) * 4];
      if (p[0] > 160 && p[1] < 120 && p[2] < 120) ++red;
    }
  }
  return red;
}

TEST(WindowEndToEnd, FilesOnTheCommandLineOpenAndOneThatCannotLeavesItsMessage) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  test::make_file(dir / "a.velk", R"({"format": "velk/2", "name": "Hall"})");
  fs::copy_file(VELK_BAZIS_TESTDATA "/pawn-white.fr3d", dir / "b.fr3d");
  const std::map<std::string, std::optional<std::string>> env{{"XDG_CONFIG_HOME", (dir / "config").string()}};

  WindowRun r = run_window(dir.path(), {"a.velk", "b.fr3d", "--screenshot", "s.png"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::optional<ui::Picture> picture = ui::decode_picture(test::read_file(dir / "s.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(red_status_pixels(*picture), 0u);

  r = run_window(dir.path(), {"a.velk", "missing.velk", "--screenshot", "m.png"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  picture = ui::decode_picture(test::read_file(dir / "m.png"));
  ASSERT_TRUE(picture);
  EXPECT_GT(red_status_pixels(*picture), 20u);  // "missing.velk: No such file or directory"
}

}  // namespace
}  // namespace velk
