// The window itself, run as a user would under an X server of its own (Xvfb with Mesa).
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/io/project_files/project_file.h"
#include "app/document_files.h"
#include "app/testing/fake_platform.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/testing/window_run.h"
#include "ui/picture.h"
#include "ui/testing/picture_compare.h"
#include "view/front_view.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

using test::run_window;
using test::WindowRun;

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

  // A file on the command line: the dock in place of the start page.
  test::make_file(dir / "a.velk", R"({"format": "velk/2", "name": "Hall"})");
  WindowRun r = run_window(dir.path(), {"a.velk", "--screenshot", "out.png", "--frames", "3"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = test::read_file(dir / "out.png");
  expect_rgba_png(png, 1400, 900);
  std::optional<ui::Picture> picture = ui::decode_picture(png);
  ASSERT_TRUE(picture);
  // The default dock below the toolbar, menu and tab strips (34 + 24 + 26 points) and above the
  // 24-point status strip: a 280-point left column, a 4-point gap (the central area's fill), the
  // middle column up to 996, a gap, and the 400-point right column from 1000. Open panels'
  // headers (26 points) are lighter than bodies.
  struct Sample {
    const char* what;
    std::size_t x, y;
    std::uint32_t rgb;
  };
  const Sample samples[] = {
      {"the gap right of the left column", 281, 450, 0x313844},
      // Below the Tools tab, whose tiles fill its scroll area (and its scroll bar the column's edge).
      {"the left column", 278, 750, 0x3C4452},
      {"the gap left of the right column", 998, 450, 0x313844}, {"the assistant's panel in the right column", 1001, 450, 0x252B33},
      {"Tools' header", 20, 84 + 13, 0x4E5A6E},       {"the assistant's header", 1010, 84 + 13, 0x4E5A6E},
      {"below Tools' header", 20, 84 + 26 + 2, 0x3C4452}, {"the toolbar", 1390, 20, 0x3B4453},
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

// The picture's pixel as 0xRRGGBB.
std::uint32_t pixel(const ui::Picture& p, std::size_t x, std::size_t y) {
  const std::uint8_t* c = &p.rgba[(y * p.width + x) * 4];
  return std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
}

// Pixels of the status strip near the hint's light blue.
std::size_t hint_pixels(const ui::Picture& p) {
  std::size_t n = 0;
  for (std::uint32_t y = p.height - 24; y < p.height; ++y) {
    for (std::uint32_t x = 0; x < p.width / 2; ++x) {
      const std::uint32_t c = pixel(p, x, y);
      if ((c >> 16) < 190 && (c >> 16) > 120 && (c & 0xFF) > 215) ++n;
    }
  }
  return n;
}

TEST(WindowEndToEnd, TheStripsFrameTheStartPageAndAFileShowsItsView) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  const std::map<std::string, std::optional<std::string>> env{{"XDG_CONFIG_HOME", (dir / "config").string()}};
  WindowRun r = run_window(dir.path(), {"--screenshot", "start.png"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  std::optional<ui::Picture> start = ui::decode_picture(test::read_file(dir / "start.png"));
  ASSERT_TRUE(start);
  struct Sample {
    const char* what;
    std::size_t x, y;
    std::uint32_t rgb;
  };
  // The toolbar (34) and the menu strip (24) share their fill; the tab strip is 26 high from 58.
  const Sample samples[] = {
      {"the toolbar's top", 1390, 0, 0x3B4453},   {"the menu strip's foot", 700, 57, 0x3B4453},
      {"the tab strip's top", 700, 58, 0x313844}, {"the tab strip's foot", 700, 83, 0x313844},
      {"the start page", 700, 84, 0x3B4453},      {"the active Start tab", 36, 60, 0x4E5A6E},
      {"the Start tab's foot", 36, 83, 0x4E5A6E}, {"the edge after the new project's tab", 321, 70, 0x232930},
      {"the page's dark column", 100, 120, 0x313844},
  };
  for (const Sample& s : samples) EXPECT_EQ(pixel(*start, s.x, s.y), s.rgb) << s.what;
  const std::size_t english_hint = hint_pixels(*start);
  EXPECT_GT(english_hint, 100u);  // "Start with a material: …"

  // With a file the start page goes and the 3D view's button is selected: 26 high from 4.
  test::make_file(dir / "a.velk", R"({"format": "velk/2", "name": "Hall"})");
  r = run_window(dir.path(), {"a.velk", "--screenshot", "file.png"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  std::optional<ui::Picture> file = ui::decode_picture(test::read_file(dir / "file.png"));
  ASSERT_TRUE(file);
  std::size_t first = 0, count = 0;
  for (std::size_t x = 0; x < 1400; ++x) {
    if (pixel(*file, x, 17) == 0x2F5F99 && count++ == 0) first = x;
  }
  ASSERT_GT(count, 30u);
  const std::size_t column = first + 10;
  EXPECT_NE(pixel(*file, column, 3), 0x2F5F99u);
  EXPECT_EQ(pixel(*file, column, 4), 0x2F5F99u);
  EXPECT_EQ(pixel(*file, column, 29), 0x2F5F99u);
  EXPECT_NE(pixel(*file, column, 30), 0x2F5F99u);

  // In Russian the hint is another text.
  r = run_window(dir.path(), {"--lang", "ru", "--screenshot", "ru.png"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  std::optional<ui::Picture> ru = ui::decode_picture(test::read_file(dir / "ru.png"));
  ASSERT_TRUE(ru);
  EXPECT_GT(hint_pixels(*ru), 100u);
  EXPECT_NE(hint_pixels(*ru), english_hint);
}

// The CPU time the process has used, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The first child of the process, as /proc lists it; 0 while it has none.
pid_t child_of(pid_t pid) {
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> kids;
  for (pid_t p = 0; children >> p;) kids.push_back(p);
  for (pid_t k : kids) {
    std::ifstream comm("/proc/" + std::to_string(k) + "/comm");
    std::string name;
    comm >> name;
    // velk hands the window to velk-full beside it under the same process.
    if (name == "velk" || name == "velk-full") return k;
  }
  return 0;
}

TEST(WindowEndToEnd, AnIdleWindowDrawsNothing) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  const pid_t xvfb = ::fork();
  if (xvfb == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(127);
    const std::string display = std::to_string(100 + (::getpid() + 400) % 800);
    ::execl(VELK_XVFB_RUN, VELK_XVFB_RUN, "-a", "-n", display.c_str(), "-s", "-screen 0 1600x1000x24", VELK_BINARY,
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  pid_t velk = 0;
  for (int i = 0; i < 100 && !velk; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    velk = child_of(xvfb);
  }
  ASSERT_NE(velk, 0);
  // Started and settled: the start-up's scans and first frames take a while on a loaded machine.
  double previous = cpu_seconds(velk);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double now = cpu_seconds(velk);
    if (now - previous < 0.02) break;
    previous = now;
  }
  const double before = cpu_seconds(velk);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double after = cpu_seconds(velk);
  ::kill(velk, SIGTERM);
  int status = 0;
  ::waitpid(xvfb, &status, 0);
  ASSERT_GE(before, 0);
  // One frame of the window costs milliseconds of CPU under Mesa's software renderer; five idle
  // seconds must hold no more than the odd one.
  EXPECT_LT(after - before, 0.05) << "CPU seconds used while idle";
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
  // The empty view is the view's background with its grid, not the window's fill: the darkest
  // pixel about the middle, so that a grid line passing there does not count.
  std::size_t middle = (std::size_t{450} * empty.width + 700) * 4;
  ASSERT_LT((std::size_t{458} * empty.width + 708) * 4, empty.rgba.size());
  for (std::size_t y = 442; y <= 458; ++y)
    for (std::size_t x = 692; x <= 708; ++x)
      if (const std::size_t at = (y * empty.width + x) * 4; empty.rgba[at + 2] < empty.rgba[middle + 2]) middle = at;
  EXPECT_NEAR(empty.rgba[middle], 34, 20);
  EXPECT_NEAR(empty.rgba[middle + 2], 47, 20);

  std::vector<std::pair<std::string, ui::Picture>> modes;
  modes.emplace_back("solid", shoot({"kitchen.velk"}, "kitchen"));
  for (const char* mode : {"hidden", "wire", "xray", "textured"})
    modes.emplace_back(mode, shoot({"kitchen.velk", "--mode", mode}, std::string("kitchen-") + mode));
  for (std::size_t i = 0; i < modes.size(); ++i) {
    EXPECT_GT(ui::test::differing_pixels(modes[i].second, empty, 8), 20000u) << modes[i].first;
    for (std::size_t j = i + 1; j < modes.size(); ++j)
      EXPECT_GT(ui::test::differing_pixels(modes[i].second, modes[j].second, 8), 500u) << modes[i].first << " and " << modes[j].first;
  }
}

// The wardrobe in the front view: the view's backdrop found in the picture, the model fitted into
// it as the view fits it, and the grid line at X 1500 (a major one, right of the wardrobe) where
// the fit puts it, in the top margin between two horizontal lines.
TEST(WindowEndToEnd, TheFrontViewDrawsItsGridWhereTheFitPutsIt) {
  if (!have_xvfb()) GTEST_SKIP() << "no xvfb-run";
  TestFolder dir;
  fs::copy_file(VELK_VIEWS_TESTDATA "/wardrobe.velk", dir / "wardrobe.velk");
  // A runtime folder of its own, so that the window's link never meets another test's.
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all, fs::perm_options::replace);
  const std::map<std::string, std::optional<std::string>> env{{"XDG_CONFIG_HOME", (dir / "config").string()},
                                                              {"XDG_RUNTIME_DIR", (dir / "run").string()}};
  WindowRun r = run_window(dir.path(), {"wardrobe.velk", "--tab", "front", "--screenshot", "f.png"}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::optional<ui::Picture> picture = ui::decode_picture(test::read_file(dir / "f.png"));
  ASSERT_TRUE(picture);
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &picture->rgba[(std::size_t(y) * picture->width + std::size_t(x)) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  constexpr std::array<int, 3> backdrop{34, 40, 47}, major{49, 57, 69};
  int x0 = int(picture->width), y0 = int(picture->height), x1 = -1, y1 = -1;
  for (int y = 0; y < int(picture->height); ++y)
    for (int x = 0; x < int(picture->width); ++x)
      if (pixel(x, y) == backdrop) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  ASSERT_GT(x1 - x0, 200) << "no front view in the picture";

  test::FakeApp app;
  open_file(app.app, dir / "wardrobe.velk");
  const auto rects = shown_front_rects(*app.app.built_parts.parts, true, {});
  const auto fit = fit_front_projection({float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)}, *bounding_rect(rects));
  ASSERT_TRUE(fit);
  const double step = front_grid_step(10, fit->scale);
  ASSERT_EQ(std::fmod(1500, step * 10), 0) << step;
  const double row_y = (std::floor(2100 / step) + 1.5) * step;  // above the wardrobe, between two lines
  const ScreenPoint line = fit->to_screen(1500, row_y), between = fit->to_screen(1500 + step / 2, row_y);
  ASSERT_GT(line.y, y0 + 2);
  EXPECT_EQ(pixel(int(between.x), int(between.y)), backdrop);
  bool found = false;
  for (int x = int(line.x) - 1; x <= int(line.x) + 1; ++x) {
    const auto p = pixel(x, int(line.y));
    bool brighter = true, within = true;
    for (std::size_t c = 0; c < 3; ++c) brighter &= p[c] > backdrop[c], within &= p[c] <= major[c] + 2;
    found |= brighter && within;
  }
  EXPECT_TRUE(found) << "no grid line near x " << line.x << ", y " << line.y;
}

}  // namespace
}  // namespace velk
