/*
 * Checks the camera's directions and signs, that its moves leave the model where the pointer
 * expects it, and the scales and grid spacings it arrives at. Fits and spacings are compared with
 * values worked out by hand in tables. For turned cameras the tests project points and judge where
 * they land on the screen, so they don't depend on how the axes are computed.
 */
#include "view/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "view/view_state.h"

namespace velk {
namespace {

TEST(Camera, YawZeroLooksAlongMinusZAndYaw90FromTheLeft) {
  Camera front;
  const ScreenPoint centre{100, 50};
  // The depth of 999 has no effect: the projection is orthographic and the view looks along Z.
  const ScreenPoint p = project_to_screen(front, {10, 20, 999}, centre);
  EXPECT_FLOAT_EQ(p.x, 105);  // 10 mm at 2 mm per point, to the right
  EXPECT_FLOAT_EQ(p.y, 40);   // up is screen y down
  Camera left{.yaw = 90 * degrees_to_radians};
  const CameraAxes axes = camera_axes(left);
  EXPECT_NEAR(axes.toward.x, -1, 1e-6);  // the viewer stands at −X
  EXPECT_NEAR(axes.right.z, 1, 1e-6);
}

TEST(Camera, PanMovesTheModelWithThePointerAndZoomKeepsThePointUnderIt) {
  Camera camera{.yaw = 0.3f, .pitch = 0.4f, .scale = 3};
  const ScreenPoint centre{0, 0};
  const Vec3 model{100, 200, 300};
  const ScreenPoint before = project_to_screen(camera, model, centre);
  pan_camera(camera, 12, -7);
  const ScreenPoint after = project_to_screen(camera, model, centre);
  EXPECT_NEAR(after.x - before.x, 12, 1e-3);
  EXPECT_NEAR(after.y - before.y, -7, 1e-3);

  // The model point under the pointer stays under it.
  const float px = after.x, py = after.y;
  // The view centre is (0, 0), so a screen position is also the offset from the centre that
  // zooming takes.
  zoom_camera_about(camera, 0.5f, px, py);
  const ScreenPoint zoomed = project_to_screen(camera, model, centre);
  EXPECT_NEAR(zoomed.x, px, 1e-3);
  EXPECT_NEAR(zoomed.y, py, 1e-3);
  EXPECT_FLOAT_EQ(camera.scale, 1.5f);
}

TEST(Camera, OrbitStopsShortOfStraightDownAndDoesNotWrapYaw) {
  Camera camera = new_main_view_state().camera;
  // Each call adds 1 radian of yaw and asks for 0.5 of pitch. The 10 radians of pitch in all are
  // far past the limit, while the yaw keeps its full 20.
  for (int i = 0; i < 20; ++i) orbit_camera(camera, 100, 50);
  EXPECT_FLOAT_EQ(camera.pitch, 1.57f);
  EXPECT_NEAR(camera.yaw, -20 * degrees_to_radians + 20.0f, 1e-4);  // past 2π, not wrapped
  // Asks for 10 radians the other way, which runs into the lower limit.
  orbit_camera(camera, 0, -1000);
  EXPECT_FLOAT_EQ(camera.pitch, -1.57f);
}

TEST(Camera, FitCentresTheBoxWithAMarginAndAtLeast100mmAcross) {
  struct Case {
    const char* what;
    Bounds box;
    float w, h;
    float scale;
  };
  // With yaw and pitch 0 the box shows its x and y sizes unchanged. In the first case 1000 / 400 =
  // 2.5 and 500 / 100 = 5, so the larger, 5, is taken. The tiny model needs only 1 / 200, so the
  // 100 mm across 200 points decide with 0.5. A width of 20 is raised to 50, giving 1000 / 50 =
  // 20. The 1.1 is the margin.
  const Case cases[] = {
      {"wide box, height bound", {{0, 0, 0}, {1000, 500, 100}}, 400, 100, 1.1f * 5},
      {"tall box, width bound", {{0, 0, 0}, {100, 2000, 100}}, 200, 800, 1.1f * 2.5f},
      {"tiny model shows 100 mm", {{0, 0, 0}, {1, 1, 1}}, 400, 200, 1.1f * 0.5f},
      {"a view under 50 points counts as 50", {{0, 0, 0}, {1000, 10, 10}}, 20, 400, 1.1f * 20},
      {"exactly 50 wide", {{0, 0, 0}, {1000, 10, 10}}, 50, 400, 1.1f * 20},
  };
  for (const Case& c : cases) {
    // The target starts away from the middle of the boxes, so the checks below show that the fit
    // sets all three coordinates, depth included.
    Camera camera{.target = {7, 7, 7}};
    fit_camera(camera, c.box, c.w, c.h);
    EXPECT_NEAR(camera.scale, c.scale, 1e-4) << c.what;
    const Vec3 mid{(c.box.min.x + c.box.max.x) / 2, (c.box.min.y + c.box.max.y) / 2, (c.box.min.z + c.box.max.z) / 2};
    EXPECT_NEAR(camera.target.x, mid.x, 1e-3) << c.what;
    EXPECT_NEAR(camera.target.y, mid.y, 1e-3) << c.what;
    EXPECT_NEAR(camera.target.z, mid.z, 1e-3) << c.what;
  }
}

TEST(Camera, FitFromAnAngleCentresTheProjectedBox) {
  Camera camera = new_main_view_state().camera;
  const Bounds box{{0, 0, 0}, {600, 720, 560}};
  fit_camera(camera, box, 800, 600);
  float lo_x = INFINITY, hi_x = -INFINITY, lo_y = INFINITY, hi_y = -INFINITY;
  for (int c = 0; c < 8; ++c) {
    const Vec3 p{c & 1 ? 600.f : 0.f, c & 2 ? 720.f : 0.f, c & 4 ? 560.f : 0.f};
    const ScreenPoint s = project_to_screen(camera, p, {400, 300});
    lo_x = std::min(lo_x, s.x), hi_x = std::max(hi_x, s.x), lo_y = std::min(lo_y, s.y), hi_y = std::max(hi_y, s.y);
  }
  EXPECT_NEAR((lo_x + hi_x) / 2, 400, 1e-2);
  EXPECT_NEAR((lo_y + hi_y) / 2, 300, 1e-2);
  // The direction that decides the scale fills 1 / 1.1 of the view, about 91 %, and the other
  // fills no more than that.
  EXPECT_NEAR(std::max((hi_x - lo_x) / 800, (hi_y - lo_y) / 600), 1 / 1.1f, 1e-4);
}

TEST(Camera, GridSpacingStepsUpToEightPointsApart) {
  struct Case {
    float step;
    std::uint32_t major;
    float scale;
    GridSpacing want;
  };
  const Case cases[] = {
      {10, 10, 3, {50, 500}},        // 3.3 and 6.7 points are too close, 16.7 is not
      {10, 10, 1, {10, 100}},        // 10 points apart already
      {10, 10, 1.25f, {10, 100}},    // exactly 8 points
      {10, 0, 2, {20, 20}},          // no major count is every line
      {1, 5, 100, {1000, 5000}},     // up through the decades
      {0, 10, 1, {1e-6f * 1e7f, 1e-6f * 1e8f}},  // a zero step counts as a millionth of a mm
  };
  for (const Case& c : cases) {
    const GridSpacing got = grid_spacing(c.step, c.major, c.scale);
    // The tolerance is a share of the expected value, since the spacings run from 10 to 5000.
    EXPECT_NEAR(got.minor, c.want.minor, c.want.minor * 1e-5) << c.step << " at " << c.scale;
    EXPECT_NEAR(got.major, c.want.major, c.want.major * 1e-5) << c.step << " at " << c.scale;
  }
  // With no candidate close enough, the sixtieth is taken: 10 × 10^19.
  EXPECT_NEAR(grid_spacing(1, 1, 1e30f).minor, 1e20f, 1e15f);
}

}  // namespace
}  // namespace velk
