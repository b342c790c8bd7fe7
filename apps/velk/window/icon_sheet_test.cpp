// A contact sheet of every icon at 16, 20 and 30 points, drawn by the window's own renderer under
// an X server of its own and written to icon_sheet.png in the test's folder, to be looked at.
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/util/read_file.h"
#include "ui/icons.h"
#include "ui/picture.h"
#include "ui/window/viewport.h"
#include "velk/window/demo.h"
#include "velk/window/look.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// A cell of 40 holds the largest icon, 30, with 4 before it and 6 after it, so neighbours never
// touch.
constexpr int columns = 17, cell = 40;
// Kinds are numbered from 0, so the last one plus one is their count.
constexpr int icons = ui::last_icon_kind + 1;
// Rounds up so that a part-filled row gets its space: 35 icons in 17 columns give 51 / 17 = 3
// rows.
constexpr int rows_per_size = (icons + columns - 1) / columns;
constexpr int sizes[] = {16, 20, 30};

// The cell's top-left corner of icon `kind` in the block of size `s` (0..2).
ImVec2 cell_at(int s, int kind) {
  // With 3 rows per size, kind 18 in block 1 lies in column 1 and row 3 + 1 = 4, so its corner is
  // (44, 164).
  return {static_cast<float>(kind % columns * cell + 4), static_cast<float>((s * rows_per_size + kind / columns) * cell + 4)};
}

// Runs in the child under xvfb-run: draws the sheet and writes the picture.
void draw_sheet(const fs::path& out) {
  auto viewport = ui::Viewport::open({.title = "icons", .app_id = "velk", .width = columns * cell + 8,
                                      .height = 3 * rows_per_size * cell + 8, .vsync = false});
  ASSERT_TRUE(viewport) << viewport.error();
  install_look_and_fonts();
  std::optional<ui::Picture> picture;
  // The picture arrives in a frame after the request, so the loop runs until it is there, for ten
  // frames at most.
  for (int frame = 0; frame < 10 && !picture; ++frame) {
    (*viewport)->begin_frame();
    picture = (*viewport)->take_screenshot_event();
    // The background list needs no ImGui window, so the icons lie directly on the fill colour that
    // the check compares with.
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (int s = 0; s < 3; ++s) {
      for (int kind = 0; kind < icons; ++kind) {
        const ImVec2 at = cell_at(s, kind);
        ui::paint_icon(dl, {at.x, at.y, static_cast<float>(sizes[s]), static_cast<float>(sizes[s])},
                       static_cast<ui::IconKind>(kind), false);
      }
    }
    if (frame == 3) (*viewport)->request_screenshot();
    (*viewport)->end_frame(dark_visuals().window_fill);
  }
  ASSERT_TRUE(picture);
  ASSERT_TRUE(write_png_file(out, *picture));
}

TEST(IconSheet, EveryIconShowsInItsCellAtEverySize) {
  // The test program runs itself again: with the variable set it is the child, which draws and
  // returns before the checks.
  if (const char* out = std::getenv("VELK_ICON_SHEET_OUT")) {
    draw_sheet(out);
    return;
  }
#ifndef VELK_XVFB_RUN
  GTEST_SKIP() << "no xvfb-run";
#else
  const fs::path out = fs::current_path() / "icon_sheet.png";
  // A picture left by an earlier run would otherwise pass the checks when the child writes none.
  fs::remove(out);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("VELK_ICON_SHEET_OUT", out.c_str(), 1);
    // The child's process id picks the first display number to try, from 100 to 899, so parallel
    // runs seldom meet: id 1234 gives 100 + 1434 % 800 = 734.
    const std::string display = std::to_string(100 + (::getpid() + 200) % 800);
    ::execl(VELK_XVFB_RUN, VELK_XVFB_RUN, "-a", "-n", display.c_str(), "-s", "-screen 0 1600x1000x24", self.c_str(),
            "--gtest_filter=IconSheet.*", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Also catches a failed assertion in the child, which ends it with a nonzero status.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Result<std::string> bytes = read_file(out.string());
  ASSERT_TRUE(bytes);
  const std::optional<ui::Picture> sheet = ui::decode_picture(*bytes);
  ASSERT_TRUE(sheet);
  const ui::Rgba fill = dark_visuals().window_fill;
  for (int s = 0; s < 3; ++s) {
    for (int kind = 0; kind < icons; ++kind) {
      const ImVec2 at = cell_at(s, kind);
      int inked = 0;
      for (int y = 0; y < sizes[s]; ++y) {
        for (int x = 0; x < sizes[s]; ++x) {
          // Rows run from the top, with four bytes to a pixel.
          const std::uint8_t* p = &sheet->rgba[((static_cast<std::size_t>(at.y) + y) * sheet->width + static_cast<std::size_t>(at.x) + x) * 4];
          // The three channel differences are summed, so faint smoothing at an icon's edge doesn't
          // count as ink.
          if (std::abs(p[0] - fill.r) + std::abs(p[1] - fill.g) + std::abs(p[2] - fill.b) > 60) ++inked;
        }
      }
      // The bar grows with the size: a 16-point icon needs at least 17 inked pixels of its 256.
      EXPECT_GT(inked, sizes[s]) << "icon " << kind << " at " << sizes[s];
    }
  }
#endif
}

}  // namespace
}  // namespace velk
