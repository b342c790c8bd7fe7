// The window itself, run as a user would under an X server of its own (Xvfb with Mesa).
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/io/project_files/project_file.h"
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
      {"the gap right of the left column", 281, 450, 0x3B4453},
      {"the left column", 278, 450, 0x3C4452},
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
  // The middle column is the new project's 3D view: its background and grid, not a tab's fill.
  for (const std::size_t x : {286u, 700u}) {
    const std::uint8_t* p = &picture->rgba[(std::size_t{450} * 1400 + x) * 4];
    EXPECT_TRUE(p[0] >= 32 && p[0] <= 71 && p[1] >= 38 && p[1] <= 82 && p[2] >= 45 && p[2] <= 98 && p[2] - p[0] >= 10)
        << x << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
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

// A few base and wall units with doors, drawers and shelves; the doors' board has a picture.
Project small_kitchen(const fs::path& picture) {
  Project p = new_project("Kitchen");
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4},
                 Material{.name = "MDF 18", .thickness = 18, .texture = picture.string(), .texture_size = Pair{300, 300}}};
  p.edges = {EdgeMaterial{.name = "PVC 2", .thickness = 2, .width = 22}};
  double x = 0;
  for (Id id = 1; id <= 6; ++id) {
    const bool wall = id % 2 == 0;
    Cabinet c{.id = id, .name = fmt::format("Unit {}", id), .position = {x, wall ? 1400.0 : 0.0, 0}, .width = 600,
              .height = 720, .depth = wall ? 300.0 : 560.0, .material = "Chipboard 16", .edge = "PVC 2",
              .door_edge = "PVC 2", .plinth = wall ? 0.0 : 100.0, .back = "HDF 4", .door_material = "MDF 18"};
    if (id == 3) c.drawers = {0, 0, 0};
    else c.doors = 1;
    if (c.drawers.empty()) c.shelves = {Shelf{.section = 0, .height = 300}};
    if (wall) x += 600;
    p.cabinets.push_back(std::move(c));
  }
  return p;
}

// Pixels whose colour differs by more than a little in some channel.
std::size_t differing_pixels(const ui::Picture& a, const ui::Picture& b) {
  if (a.width != b.width || a.height != b.height) return std::size_t(a.width) * a.height;
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
        ++n;
        break;
      }
  return n;
}

TEST(WindowEndToEnd, TheKitchenShowsInEachDisplayModeOfTheThreeDView) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  std::vector<std::uint8_t> stripes;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) stripes.insert(stripes.end(), {std::uint8_t(x < 4 ? 150 : 90), 90, 40, 255});
  ASSERT_TRUE(stbi_write_png((dir / "oak.png").c_str(), 8, 8, 4, stripes.data(), 32));
  test::make_file(dir / "kitchen.velk", save_project(small_kitchen(dir / "oak.png")).value());
  test::make_file(dir / "empty.velk", save_project(new_project("Empty")).value());
  const std::map<std::string, std::optional<std::string>> env{{"XDG_CONFIG_HOME", (dir / "config").string()}};
  // Kept beside the test for a look.
  const fs::path kept = fs::current_path() / "three_d_pictures";
  fs::create_directories(kept);

  auto shoot = [&](std::vector<std::string> args, const std::string& name) {
    args.insert(args.end(), {"--screenshot", name + ".png", "--frames", "20"});
    const WindowRun r = run_window(dir.path(), args, env);
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    fs::copy_file(dir / (name + ".png"), kept / (name + ".png"), fs::copy_options::overwrite_existing);
    std::optional<ui::Picture> picture = ui::decode_picture(test::read_file(dir / (name + ".png")));
    EXPECT_TRUE(picture) << name;
    return picture.value_or(ui::Picture{});
  };
  const ui::Picture empty = shoot({"empty.velk"}, "empty");
  // The empty view is the view's background with its grid, not the window's fill.
  const std::size_t middle = (std::size_t{450} * empty.width + 700) * 4;
  ASSERT_LT(middle + 2, empty.rgba.size());
  EXPECT_NEAR(empty.rgba[middle], 34, 20);
  EXPECT_NEAR(empty.rgba[middle + 2], 47, 20);

  std::vector<std::pair<std::string, ui::Picture>> modes;
  modes.emplace_back("solid", shoot({"kitchen.velk"}, "kitchen"));
  for (const char* mode : {"hidden", "wire", "xray", "textured"})
    modes.emplace_back(mode, shoot({"kitchen.velk", "--mode", mode}, std::string("kitchen-") + mode));
  for (std::size_t i = 0; i < modes.size(); ++i) {
    EXPECT_GT(differing_pixels(modes[i].second, empty), 20000u) << modes[i].first;
    for (std::size_t j = i + 1; j < modes.size(); ++j)
      EXPECT_GT(differing_pixels(modes[i].second, modes[j].second), 500u) << modes[i].first << " and " << modes[j].first;
  }
}

}  // namespace
}  // namespace velk
