/*
 * Checks the starting state of new views, the zoom factor made from a frame's input, and the rows
 * and choices of the view options. The last test applies its choices to one view in turn, so each
 * expectation builds on the steps before it.
 */
#include "view/view_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/view_options.h"
#include "view/zoom_input.h"

namespace velk {
namespace {

TEST(ViewState, ANewMainViewLooksFromTheAxonometricAngleUntilItsFirstFit) {
  const ViewState main = new_main_view_state();
  EXPECT_FALSE(main.name);
  EXPECT_FLOAT_EQ(main.camera.yaw, -20 * degrees_to_radians);
  EXPECT_FLOAT_EQ(main.camera.pitch, 20 * degrees_to_radians);
  EXPECT_FLOAT_EQ(main.camera.scale, 2.0f);
  EXPECT_EQ(main.camera.target, (Vec3{0, 0, 0}));
  EXPECT_EQ(main.grid, (ViewGrid{10, 10, true}));
  EXPECT_EQ(main.mode, DisplayMode::HiddenLinesRemoved);
  EXPECT_EQ(main.mode_built, 255);
  EXPECT_EQ(main.band.state, RubberBand::inactive);
  EXPECT_EQ(main.grid_plane_axis, 1u);
  EXPECT_FALSE(main.fitted);
  EXPECT_FALSE(main.mesh_revision);

  const auto fixed = new_fixed_view_states();
  EXPECT_EQ(fixed[0].name, "Front");
  EXPECT_EQ(fixed[1].name, "Left");
  EXPECT_FLOAT_EQ(fixed[1].camera.yaw, 90 * degrees_to_radians);
  EXPECT_EQ(fixed[2].name, "Top");
  // 89.9° is about 1.56905 radians, which the tolerance accepts while telling it from a right
  // angle, 1.5708.
  EXPECT_NEAR(fixed[2].camera.pitch, 1.5690f, 1e-4);
  EXPECT_FLOAT_EQ(fixed[2].camera.scale, 2.0f);
}

// Each key step in multiplies by 0.8, so three give 0.512 and one step out gives 1 / 0.8 = 1.25. A
// wheel delta counts twice: 50 gives exp(-0.002 * 100) = exp(-0.2), as does a smoothed scroll of
// 100, and a toolkit zoom of 2 then halves the result.
TEST(ViewState, ZoomKeysAndWheelMultiplyTheScale) {
  const ZoomKeyPress plus{.in = true}, minus{.in = false};
  struct Case {
    const char* what;
    ZoomInput input;
    bool typing;
    float factor;
  };
  const Case cases[] = {
      {"nothing", {}, false, 1},
      {"three + in one frame", {.keys = {plus, plus, plus}}, false, 0.512f},
      {"+ and − cancel", {.keys = {plus, minus}}, false, 1},
      {"− zooms out", {.keys = {minus}}, false, 1.25f},
      {"keys do nothing while typing", {.keys = {plus, plus}}, true, 1},
      {"Ctrl++ is the toolkit's", {.keys = {{.in = true, .ctrl = true}}}, false, 1},
      {"Cmd++ is the toolkit's", {.keys = {{.in = true, .command = true}}}, false, 1},
      {"wheel up brings the model closer", {.wheel = {{50}}}, false, std::exp(-0.2f)},
      {"a Ctrl wheel step is left out", {.wheel = {{50}, {30, true}}}, false, std::exp(-0.2f)},
      {"nothing of the wheel while Ctrl is held", {.wheel = {{50}}, .ctrl_held = true}, false, 1},
      {"smoothed scroll and the toolkit's zoom", {.smoothed_scroll_y = 100, .toolkit_zoom = 2}, false, std::exp(-0.2f) / 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(zoom_factor(c.input, c.typing), c.factor, 1e-6) << c.what;
}

TEST(ViewState, ViewOptionsShowTheCurrentPresetAndModeAndChangeOnlyAnglesFitAndMode) {
  ViewState view = new_main_view_state();
  view.camera.target = {1, 2, 3};
  view.fitted = true;
  // Builds the rows anew at each call, so it follows the changes made to `view` below. The preset
  // and mode icons are all different, so the numbers tell which of each is selected.
  auto selected_icons = [&] {
    std::vector<int> icons;
    for (const ViewOptionRow& row : view_option_rows(view))
      if (row.selected) icons.push_back(row.icon);
    return icons;
  };
  const auto rows = view_option_rows(view);
  // The "View" heading, four presets, the fit row, a separator, the "Display" heading and five
  // modes.
  ASSERT_EQ(rows.size(), 1 + 4 + 1 + 1 + 1 + 5u);
  EXPECT_EQ(rows[0].text, "View");
  EXPECT_EQ(rows[5].text, "Zoom to fit (5): fit the model in the window");
  EXPECT_EQ(rows[6].kind, ViewOptionKind::Separator);
  EXPECT_EQ(rows[7].text, "Display");
  EXPECT_EQ(selected_icons(), (std::vector<int>{33, 37}));

  apply_view_choice(view, view_choice::Preset{2});
  apply_view_choice(view, view_choice::Mode{DisplayMode::XRay});
  EXPECT_EQ(selected_icons(), (std::vector<int>{32, 40}));
  // Choosing a preset turns the camera without asking for a new fit.
  EXPECT_TRUE(view.fitted);
  // The Top preset shows selected only while the pitch stays within 0.001 of it.
  view.camera.pitch += 0.0009f;
  EXPECT_EQ(selected_icons(), (std::vector<int>{32, 40}));
  // The pitch is now about 0.0011 off the preset, past the limit, so only the mode's icon is left.
  view.camera.pitch += 0.0002f;
  EXPECT_EQ(selected_icons(), (std::vector<int>{40}));

  apply_view_choice(view, view_choice::ZoomToFit{});
  // The choice only clears the flag; the target and scale stay as they were, since the fit itself
  // waits for the next drawn frame.
  EXPECT_FALSE(view.fitted);
  EXPECT_EQ(view.camera.target, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(view.camera.scale, 2.0f);
  EXPECT_EQ(view.mode, DisplayMode::XRay);  // survives presets and fits
}

}  // namespace
}  // namespace velk
