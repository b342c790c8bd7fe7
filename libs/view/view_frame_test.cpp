#include "view/view_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/scene_refresh.h"

namespace velk {
namespace {

std::array<float, 4> apply(const std::array<float, 16>& m, Float3 p) {
  std::array<float, 4> out{};
  for (int row = 0; row < 4; ++row)
    out[row] = m[0 * 4 + row] * p[0] + m[1 * 4 + row] * p[1] + m[2 * 4 + row] * p[2] + m[3 * 4 + row];
  return out;
}

TEST(ViewFrame, PixelSizesAreRoundedAndNeverEmpty) {
  EXPECT_EQ(view_pixel_size(0, 0, 1), (PixelSize{1, 1}));
  EXPECT_EQ(view_pixel_size(100.4f, 50.6f, 2), (PixelSize{201, 101}));
  EXPECT_EQ(view_pixel_size(-5, NAN, 1), (PixelSize{1, 1}));
}

TEST(ViewFrame, TheProjectionIsOrthographicAboutTheTargetWithNearerPointsShallower) {
  Camera camera{.target = {100, 200, 300}, .yaw = 0.3f, .pitch = 0.4f, .scale = 2};
  const Float3 min{0, 0, 0}, max{1000, 1000, 1000};
  const PixelSize size{800, 600};
  const SceneUniforms u = scene_uniforms(camera, min, max, size, 1, DisplayMode::XRay);
  const auto centre = apply(u.view_proj, {100, 200, 300});
  EXPECT_NEAR(centre[0], 0, 1e-6);
  EXPECT_NEAR(centre[1], 0, 1e-6);
  EXPECT_NEAR(centre[2], 0.5, 1e-6);
  EXPECT_EQ(centre[3], 1);
  const CameraAxes axes = camera_axes(camera);
  // 400 pixels to the right at 2 mm per pixel is the view's right edge.
  const auto right = apply(u.view_proj, {100 + 800 * axes.right.x, 200 + 800 * axes.right.y, 300 + 800 * axes.right.z});
  EXPECT_NEAR(right[0], 1, 1e-5);
  const auto near = apply(u.view_proj, {100 + axes.toward.x, 200 + axes.toward.y, 300 + axes.toward.z});
  EXPECT_LT(near[2], 0.5f);
  EXPECT_EQ(u.light, (Float4{axes.toward.x, axes.toward.y, axes.toward.z, 0}));
  EXPECT_EQ(u.params[0], 0.22f);
  EXPECT_EQ(u.params[2], 0);
  EXPECT_EQ(u.params[3], 0);
  // Lines are pulled one millimetre of the model towards the viewer, not a share of its depth
  // range that in a large model reaches through a door.
  EXPECT_NEAR(u.params[1], centre[2] - near[2], 1e-7);
  const Float3 big{60000, 3000, 600};
  const SceneUniforms large = scene_uniforms(camera, min, big, size, 1, DisplayMode::HiddenLinesRemoved);
  const float large_mm = apply(large.view_proj, {100, 200, 300})[2] -
                         apply(large.view_proj, {100 + axes.toward.x, 200 + axes.toward.y, 300 + axes.toward.z})[2];
  EXPECT_NEAR(large.params[1], large_mm, 1e-8);
  // A small model keeps its share of the depth range, which is less than a millimetre there.
  const SceneUniforms small = scene_uniforms(Camera{.scale = 0.1f}, {0, 0, 0}, {10, 10, 10}, size, 1,
                                             DisplayMode::HiddenLinesRemoved);
  EXPECT_EQ(small.params[1], 0.0005f);
  EXPECT_EQ(scene_uniforms(camera, min, max, size, 1, DisplayMode::Frame).params[0], 1.0f);
}

TEST(ViewFrame, TheGridPlaneTurnsFromFloorToWallWithHysteresis) {
  auto f_of = [](float yaw_deg, float pitch_deg) {
    const CameraAxes a = camera_axes({.yaw = yaw_deg * degrees_to_radians, .pitch = pitch_deg * degrees_to_radians});
    return Vec3{-a.toward.x, -a.toward.y, -a.toward.z};
  };
  struct Case {
    std::uint64_t current;
    float yaw, pitch;
    std::uint64_t want;
  };
  for (const Case& c : {Case{1, 0, 89.9f, 1}, Case{1, 0, 0, 2}, Case{1, 90, 0, 0}, Case{1, 0, 12, 1}, Case{1, 0, 11, 2},
                        Case{2, 0, 14, 2}, Case{2, 0, 16, 1}, Case{2, 90, 5, 0}, Case{0, 45, 5, 0}, Case{2, 0, 90, 1}}) {
    EXPECT_EQ(next_grid_plane_axis(c.current, f_of(c.yaw, c.pitch)), c.want) << c.current << " " << c.yaw << " " << c.pitch;
  }
  // Seen from above the floor grid is at Y = 0, or at the lowest point of a model reaching below.
  const Vec3 down = f_of(0, 89.9f);
  EXPECT_EQ(grid_plane_coordinate(1, down, {0, 0, 0}, {10, 10, 10}), 0);
  EXPECT_EQ(grid_plane_coordinate(1, down, {0, -50, 0}, {10, 10, 10}), -50);
  // From the front the wall grid lies behind the model, at Z = 0 or its smallest Z.
  const Vec3 front = f_of(0, 0);
  EXPECT_EQ(grid_plane_coordinate(2, front, {0, 0, 100}, {10, 10, 600}), 0);
  EXPECT_EQ(grid_plane_coordinate(2, front, {0, 0, -30}, {10, 10, 600}), -30);
}

TEST(ViewFrame, EachDisplayModeDrawsItsRangesWithItsPipelines) {
  using enum Pipeline;
  using R = LineRange;
  auto steps = [](DisplayMode m) { return draw_plan(m, true); };
  const DrawStep grid{Grid, DrawSource::Grid}, axes{LinesOnTop, DrawSource::Lines, R::WorldAxes};
  auto line = [](Pipeline p, R r) { return DrawStep{p, DrawSource::Lines, r}; };
  EXPECT_EQ(steps(DisplayMode::HiddenLinesRemoved),
            (std::vector<DrawStep>{grid, {OpaqueFaces, DrawSource::AllFaces}, line(Lines, R::PartEdges),
                                   line(Lines, R::FurnitureBoxes), line(Lines, R::Outlines), axes}));
  EXPECT_EQ(steps(DisplayMode::HiddenLinesThin),
            (std::vector<DrawStep>{grid, {OpaqueFaces, DrawSource::AllFaces}, line(HiddenLines, R::PartEdges),
                                   line(Lines, R::PartEdges), line(Lines, R::FurnitureBoxes), line(Lines, R::Outlines), axes}));
  EXPECT_EQ(steps(DisplayMode::Frame),
            (std::vector<DrawStep>{grid, line(LinesOnTop, R::PartEdges), line(LinesOnTop, R::Outlines), axes}));
  EXPECT_EQ(steps(DisplayMode::XRay),
            (std::vector<DrawStep>{grid, {TransparentFaces, DrawSource::AllFaces}, line(LinesOnTop, R::PartEdges),
                                   line(LinesOnTop, R::PartAxes), line(LinesOnTop, R::FurnitureBoxes),
                                   line(Lines, R::Outlines), axes}));
  EXPECT_EQ(steps(DisplayMode::Textured),
            (std::vector<DrawStep>{grid, {OpaqueFaces, DrawSource::FacesByBatch}, line(Lines, R::PartEdges),
                                   line(Lines, R::Outlines), axes}));
  EXPECT_EQ(draw_plan(DisplayMode::Frame, false).front(), line(LinesOnTop, R::PartEdges));
}

TEST(ViewFrame, TheFirstFrameFitsTheSceneAndLaterOnesKeepTheCamera) {
  ViewState view = new_main_view_state();
  EXPECT_FALSE(plan_view_frame(view, 800, 600, 1));
  refresh_view_mesh(view, {}, 0, {}, true);
  refresh_view_scene(view, {}, {}, {0, 0, 0});
  const std::optional<ViewFrame> first = plan_view_frame(view, 800, 600, 1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->fitted_now);
  EXPECT_NE(first->camera.scale, view.camera.scale);
  EXPECT_EQ(first->size, (PixelSize{800, 600}));
  EXPECT_EQ(first->grid.minor_colour, (Float4{49 / 255.0f, 57 / 255.0f, 70 / 255.0f, 1}));
  view.camera = first->camera;
  view.fitted = true;
  const std::optional<ViewFrame> later = plan_view_frame(view, 800, 600, 2);
  EXPECT_FALSE(later->fitted_now);
  EXPECT_EQ(later->camera, first->camera);
  EXPECT_EQ(later->size, (PixelSize{1600, 1200}));
  // The same millimetres across: half the millimetres per pixel at twice the pixels.
  EXPECT_FLOAT_EQ(later->grid.half[0], first->grid.half[0]);
  // A hole under a pixel across is drawn by its caps: the detail follows the pixels.
  EXPECT_FLOAT_EQ(first->hole_detail, first->camera.scale);
  EXPECT_FLOAT_EQ(later->hole_detail, first->camera.scale / 2);
}

}  // namespace
}  // namespace velk
