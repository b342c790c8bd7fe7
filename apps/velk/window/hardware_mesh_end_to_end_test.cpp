// A hardware model placed from a real Bazis file, in a running window driven from outside: the 3D
// view draws the model's triangles in the hardware grey, and a click on them sent by xdotool picks
// the model, which then shows in the selection's orange.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/x_session.h"
#include "ui/picture.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The window's own pictures of its frames (--record), in its own pixels: the X server's copy of a
// Mesa window is not laid out as the window drew it, while the pointer's positions are the window's.
struct Frames {
  fs::path folder;
  std::uint32_t count() const {
    std::uint32_t n = 0;
    while (fs::exists(folder / fmt::format("{:05}.png", n))) ++n;
    return n;
  }
  // The last whole picture: the last file may still be being written, and a frame that came late
  // leaves the numbers it stands for empty.
  std::optional<ui::Picture> latest() const {
    for (std::uint32_t n = count(); n > 0; --n)
      if (auto picture = ui::decode_picture(test::read_file(folder / fmt::format("{:05}.png", n - 1)))) return picture;
    return std::nullopt;
  }
};

const std::uint8_t* at(const ui::Picture& p, int x, int y) { return &p.rgba[(std::size_t(y) * p.width + x) * 4]; }

// Where the model shows: the median column and row of the hardware grey's pixels inside the 3D
// view (the columns and rows where its backdrop (34, 40, 47) fills a third of the picture's
// height or more; the panels' fields are smaller), none while there are few of them.
struct Spot {
  int x = 0, y = 0, pixels = 0;
};
bool grey(const std::uint8_t* c);
bool backdrop(const std::uint8_t* c) { return std::abs(c[0] - 34) <= 1 && std::abs(c[1] - 40) <= 1 && std::abs(c[2] - 47) <= 1; }
std::optional<Spot> model_spot(const ui::Picture& p) {
  const int w = int(p.width), h = int(p.height);
  // Every second row and column: the window's recording runs a few seconds only.
  std::vector<int> column(w, 0);
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) column[x] += backdrop(at(p, x, y));
  int x0 = w, x1 = -1;
  for (int x = 0; x < w; x += 2)
    if (column[x] > h / 6) x0 = std::min(x0, x), x1 = std::max(x1, x);
  if (x1 < x0) return std::nullopt;
  int y0 = h, y1 = -1;
  for (int y = 0; y < h; y += 2) {
    int row = 0;
    for (int x = x0; x <= x1; x += 2) row += backdrop(at(p, x, y));
    if (row > (x1 - x0) / 6) y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  std::vector<int> xs, ys;
  for (int y = y0; y <= y1; y += 2)
    for (int x = x0; x <= x1; x += 2)
      if (grey(at(p, x, y))) xs.push_back(x), ys.push_back(y);
  if (xs.size() < 500) return std::nullopt;
  std::nth_element(xs.begin(), xs.begin() + std::ptrdiff_t(xs.size() / 2), xs.end());
  std::nth_element(ys.begin(), ys.begin() + std::ptrdiff_t(ys.size() / 2), ys.end());
  return Spot{xs[xs.size() / 2], ys[ys.size() / 2], int(xs.size())};
}

// The hardware grey (0.62, 0.64, 0.68) under the headlight, or the selection's orange (1, 0.62, 0.2).
bool grey(const std::uint8_t* c) { return c[0] > 60 && c[1] >= c[0] && c[1] - c[0] < 10 && c[2] - c[0] >= 2 && c[2] - c[0] < 25; }
bool orange(const std::uint8_t* c) { return c[0] > c[1] + 40 && c[1] > c[2] + 40; }

void keep(const ui::Picture& p, const std::string& name) {
  const fs::path kept = fs::read_symlink("/proc/self/exe").parent_path() / name;
  stbi_write_png(kept.c_str(), int(p.width), int(p.height), 4, p.rgba.data(), 4 * int(p.width));
}

TEST(HardwareMeshEndToEnd, AModelsTrianglesAreDrawnAndAClickOnThemPicksIt) {
  test::OwnXServer display("1600x1000x24");
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  fs::copy_file(VELK_BAZIS_TESTDATA "/pawn-white.fr3d", dir / "pawn.fr3d");
  const fs::path log = dir / "log";
  const std::vector<std::string> env{"DISPLAY=" + display.name(), "XDG_RUNTIME_DIR=" + (dir / "run").string(),
                                     "XDG_CONFIG_HOME=" + (dir / "config").string()};
  const std::string project = (dir / "p.velk").string();
  ASSERT_EQ(test::run_program({VELK_BINARY, "design", project, "furniture.add",
                               R"({"path":")" + (dir / "pawn.fr3d").string() + R"("})"},
                              env, log),
            0)
      << test::read_file(log);
  const Frames frames{dir / "frames"};
  const pid_t velk = test::start_program({VELK_BINARY, project, "--record", frames.folder.string()}, env, log);
  ASSERT_NE(velk, 0);
  // Up when the view shows the fitted model: its mesh is read on a worker, and its box (blue
  // lines) stands in until then.
  std::optional<ui::Picture> before;
  std::optional<Spot> spot;
  for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(100ms)) {
    before = frames.latest();
    if (before) spot = model_spot(*before);
    if (spot && grey(at(*before, spot->x, spot->y))) break;
  }
  ASSERT_TRUE(before) << test::read_file(log);
  ASSERT_TRUE(spot) << "the model's triangles are not drawn";
  const std::uint8_t* middle = at(*before, spot->x, spot->y);
  EXPECT_TRUE(grey(middle)) << int(middle[0]) << ", " << int(middle[1]) << ", " << int(middle[2]);
  // The window lies at the screen's top left: its pixels are the pointer's positions.
  const std::string x = std::to_string(spot->x), y = std::to_string(spot->y);
  const std::uint32_t clicked_at = frames.count();
  // The pointer rests over the model for a few frames and holds the button down a moment, as a
  // hand does, so that a slow frame on a loaded machine still sees the press and the release.
  ASSERT_EQ(test::run_program({"xdotool", "mousemove", x, y, "sleep", "0.5", "mousedown", "1", "sleep", "0.15", "mouseup", "1"},
                              env, log),
            0)
      << test::read_file(log);
  keep(*before, "hardware_mesh_drawn.png");
  // The triangles are lit from the viewer: many shades of grey over the model.
  std::vector<bool> shades(256, false);
  int shades_seen = 0;
  for (int y = 0; y < int(before->height); ++y)
    for (int x = 0; x < int(before->width); ++x)
      if (const std::uint8_t* c = at(*before, x, y); grey(c) && !shades[c[0]]) ++shades_seen, shades[c[0]] = true;
  EXPECT_GT(spot->pixels, 2500);  // of every fourth pixel
  EXPECT_GT(shades_seen, 10);

  std::optional<ui::Picture> after;
  for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(100ms)) {
    after = frames.latest();
    if (after && orange(at(*after, spot->x, spot->y))) break;
  }
  ::kill(velk, SIGTERM);
  int status = 0;
  ::waitpid(velk, &status, 0);
  ASSERT_TRUE(after);
  keep(*after, "hardware_mesh_picked.png");
  const std::uint8_t* picked = at(*after, spot->x, spot->y);
  EXPECT_TRUE(orange(picked)) << int(picked[0]) << ", " << int(picked[1]) << ", " << int(picked[2]) << " clicked at frame "
                              << clicked_at << " of " << frames.count();
}

}  // namespace
}  // namespace velk
