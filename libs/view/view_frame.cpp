/*
 * Turns a view's stored state into what is needed to draw one picture: shader uniforms, pixel size
 * and an ordered list of draw steps. The scene and the grid share the same depth range and
 * millimetres per pixel, so they line up in the picture and in depth. The view is only read; a
 * newly fitted camera and the chosen grid plane come back in the frame for the caller to keep.
 */
#include "view/view_frame.h"

#include <algorithm>
#include <cmath>

namespace velk {

namespace {
constexpr Float4 grid_minor_colour{49 / 255.0f, 57 / 255.0f, 70 / 255.0f, 1};
constexpr Float4 grid_major_colour{69 / 255.0f, 80 / 255.0f, 96 / 255.0f, 1};
constexpr float xray_face_alpha = 0.22f;
// Lines are drawn a little nearer than their faces, so that an edge is not hidden by its own
// face: a share of the depth range, but never more than a millimetre of the model, or a large
// model's edges would reach through a door to the hinges behind it.
constexpr float line_depth_pull = 0.0005f;
constexpr float line_pull_mm = 1.0f;
// A hole narrower than this is drawn by its two caps: its prism's sides would cover no more.
constexpr float hole_detail_pixels = 1.0f;

float component(Vec3 v, std::uint64_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Float4 with_w(Vec3 v, float w) { return {v.x, v.y, v.z, w}; }

// Half the depth range, in millimetres: twice the scene's diagonal (taken as at least 100) plus
// the target's distance from the scene's centre, so panning away does not push the model out of
// range. A diagonal of 1000 gives 2000 when centred and 2300 when panned by 300.
float depth_radius(const Camera& camera, const Float3& min, const Float3& max) {
  const Vec3 d{max[0] - min[0], max[1] - min[1], max[2] - min[2]};
  const Vec3 c{(min[0] + max[0]) / 2 - camera.target.x, (min[1] + max[1]) / 2 - camera.target.y,
               (min[2] + max[2]) / 2 - camera.target.z};
  return 2 * std::max(std::sqrt(dot3(d, d)), 100.0f) + std::sqrt(dot3(c, c));
}

// The camera's scale is in millimetres per point: scale 2 at two pixels per point is 1 mm per
// pixel. A density that is not positive counts as 1.
float mm_per_pixel(const Camera& camera, float pixels_per_point) {
  return camera.scale / (pixels_per_point > 0 ? pixels_per_point : 1);
}
}  // namespace

PixelSize view_pixel_size(float width_points, float height_points, float pixels_per_point) {
  auto pixels = [&](float points) {
    const float p = std::round(points * pixels_per_point);
    // Zero, negative and NaN sizes all fail this comparison and become 1; large ones are capped
    // before the conversion to an integer.
    return p >= 1 ? static_cast<std::uint32_t>(std::min(p, 65535.0f)) : 1u;
  };
  return {pixels(width_points), pixels(height_points)};
}

// Chooses the axis the grid plane is perpendicular to, with a gap between thresholds so that the
// grid does not flicker during an orbit. The horizontal plane is left at |f.y| of 0.2 or less but
// taken again only above 0.26, so 0.23 keeps whichever is current.
std::uint64_t next_grid_plane_axis(std::uint64_t current, Vec3 f) {
  const float h = std::hypot(f.x, f.z);
  // Looking straight up or down; also avoids dividing by zero below.
  if (h == 0) return 1;
  if (current == 1) {
    if (std::abs(f.y) <= 0.2f) return std::abs(f.x) <= std::abs(f.z) ? 2 : 0;
    return 1;
  }
  if (std::abs(f.y) > 0.26f) return 1;
  // 0.966 is the cosine of about 15 degrees: the upright planes swap only when the view comes that
  // close to the other axis.
  if (std::abs(f.x) / h >= 0.966f) return 0;
  if (std::abs(f.z) / h >= 0.966f) return 2;
  return current;
}

// Puts the grid on the far side of the scene along the view direction, but never nearer than the
// origin's plane. Looking down, a lowest point of 20 gives 0 and one of -50 gives -50.
float grid_plane_coordinate(std::uint64_t axis, Vec3 f, const Float3& min, const Float3& max) {
  const std::size_t n = axis < 3 ? axis : 1;
  if (component(f, n) > 0) return max[n] > 0 ? max[n] : 0;
  return min[n] < 0 ? min[n] : 0;
}

// Builds a parallel projection with no perspective divide. At 800 pixels and 1 mm per pixel, a
// point 400 mm right of the target lands at 1, the edge of clip space.
SceneUniforms scene_uniforms(const Camera& camera, const Float3& min, const Float3& max, PixelSize size,
                             float pixels_per_point, DisplayMode mode) {
  const CameraAxes axes = camera_axes(camera);
  const float m = mm_per_pixel(camera, pixels_per_point);
  const float sx = 2 / (float(size.width) * m), sy = 2 / (float(size.height) * m);
  // Negative because the third axis points at the viewer: r millimetres towards the viewer gives
  // depth 0, the same distance away gives 1.
  const float r = depth_radius(camera, min, max), sz = -0.5f / r;
  const Vec3& t = camera.target;
  SceneUniforms u;
  // Rows x, y, z of the map p ↦ (s (p − t) · axis), stored by columns; the w row is (0, 0, 0, 1).
  const Vec3 rows[3] = {axes.right, axes.up, axes.toward};
  const float scales[3] = {sx, sy, sz};
  const float offsets[3] = {0, 0, 0.5f};
  for (int row = 0; row < 3; ++row) {
    const Vec3 a = rows[row];
    u.view_proj[0 * 4 + row] = a.x * scales[row];
    u.view_proj[1 * 4 + row] = a.y * scales[row];
    u.view_proj[2 * 4 + row] = a.z * scales[row];
    // Subtracting the target's projection puts it in the middle of the picture, at depth 0.5.
    u.view_proj[3 * 4 + row] = offsets[row] - dot3(t, a) * scales[row];
  }
  u.view_proj[15] = 1;
  u.light = with_w(axes.toward, 0);
  // Depth runs 0 to 1 over 2R millimetres.
  const float pull = std::min(line_depth_pull, line_pull_mm * 0.5f / r);
  // The share of the range applies up to r = 1000 and the millimetre limit beyond it: r = 2000
  // gives a pull of 0.00025.
  u.params = {mode == DisplayMode::XRay ? xray_face_alpha : 1.0f, pull, 0, 0};
  return u;
}

GridUniforms grid_uniforms(const Camera& camera, const Float3& min, const Float3& max, PixelSize size,
                           float pixels_per_point, const ViewGrid& grid, std::uint64_t axis) {
  const CameraAxes axes = camera_axes(camera);
  const Vec3 f{-axes.toward.x, -axes.toward.y, -axes.toward.z};
  const float m = mm_per_pixel(camera, pixels_per_point);
  const float r = depth_radius(camera, min, max);
  // Spacing depends on millimetres per point, so a denser display does not change which lines
  // appear.
  const GridSpacing spacing = grid_spacing(grid.step, grid.major_every, camera.scale);
  GridUniforms g;
  g.eye = with_w(camera.target, 0);
  g.r = with_w(axes.right, 0);
  g.u = with_w(axes.up, 0);
  g.f = with_w(f, 0);
  // Half the visible width and height in millimetres, then the depth radius and the depth per
  // millimetre, the same size of step as in scene_uniforms.
  g.half = {float(size.width) * m / 2, float(size.height) * m / 2, r, 0.5f / r};
  g.grid = {spacing.minor, spacing.major, float(axis), grid_plane_coordinate(axis, f, min, max)};
  g.minor_colour = grid_minor_colour;
  g.major_colour = grid_major_colour;
  return g;
}

// The order of the list matters: the grid and faces come before the lines that are tested against
// them.
std::vector<DrawStep> draw_plan(DisplayMode mode, bool grid_shown) {
  using enum Pipeline;
  auto lines = [](Pipeline p, LineRange range) { return DrawStep{p, DrawSource::Lines, range}; };
  std::vector<DrawStep> plan;
  if (grid_shown) plan.push_back({Grid, DrawSource::Grid});
  switch (mode) {
    case DisplayMode::HiddenLinesRemoved:
      plan.push_back({OpaqueFaces, DrawSource::AllFaces});
      plan.push_back(lines(Lines, LineRange::PartEdges));
      plan.push_back(lines(Lines, LineRange::FurnitureBoxes));
      break;
    case DisplayMode::HiddenLinesThin:
      plan.push_back({OpaqueFaces, DrawSource::AllFaces});
      // Part edges are listed twice in this mode, first through the hidden-line pipeline and then
      // as ordinary lines.
      plan.push_back(lines(HiddenLines, LineRange::PartEdges));
      plan.push_back(lines(Lines, LineRange::PartEdges));
      plan.push_back(lines(Lines, LineRange::FurnitureBoxes));
      break;
    case DisplayMode::Frame:
      plan.push_back(lines(LinesOnTop, LineRange::PartEdges));
      break;
    case DisplayMode::XRay:
      plan.push_back({TransparentFaces, DrawSource::AllFaces});
      plan.push_back(lines(LinesOnTop, LineRange::PartEdges));
      plan.push_back(lines(LinesOnTop, LineRange::PartAxes));
      plan.push_back(lines(LinesOnTop, LineRange::FurnitureBoxes));
      break;
    case DisplayMode::Textured:
      plan.push_back({OpaqueFaces, DrawSource::FacesByBatch});
      plan.push_back(lines(Lines, LineRange::PartEdges));
      break;
  }
  plan.push_back(lines(mode == DisplayMode::Frame ? LinesOnTop : Lines, LineRange::Outlines));
  plan.push_back(lines(LinesOnTop, LineRange::WorldAxes));
  return plan;
}

// Fits a copy of the camera if the view has not been fitted yet, then hands over to the overload
// below.
std::optional<ViewFrame> plan_view_frame(const ViewState& view, float width, float height, float pixels_per_point) {
  if (!view.scene) return std::nullopt;
  const SceneMesh& scene = *view.scene;
  Camera camera = view.camera;
  if (!view.fitted)
    fit_camera(camera, {{scene.min[0], scene.min[1], scene.min[2]}, {scene.max[0], scene.max[1], scene.max[2]}}, width,
               height);
  std::optional<ViewFrame> frame = plan_view_frame(view, camera, width, height, pixels_per_point);
  // The frame is certain to hold a value here, as the other overload returns none only without a
  // scene.
  frame->fitted_now = !view.fitted;
  return frame;
}

std::optional<ViewFrame> plan_view_frame(const ViewState& view, const Camera& camera, float width, float height,
                                         float pixels_per_point) {
  if (!view.scene) return std::nullopt;
  const SceneMesh& scene = *view.scene;
  ViewFrame frame;
  frame.camera = camera;
  const CameraAxes axes = camera_axes(frame.camera);
  // Depends on the axis kept from the previous frame; if the result were not stored, the gap
  // between thresholds would have no effect.
  frame.grid_plane_axis = next_grid_plane_axis(view.grid_plane_axis, {-axes.toward.x, -axes.toward.y, -axes.toward.z});
  frame.size = view_pixel_size(width, height, pixels_per_point);
  frame.scene = scene_uniforms(frame.camera, scene.min, scene.max, frame.size, pixels_per_point, view.mode);
  frame.grid = grid_uniforms(frame.camera, scene.min, scene.max, frame.size, pixels_per_point, view.grid,
                             frame.grid_plane_axis);
  frame.plan = draw_plan(view.mode, view.grid.shown);
  // One pixel in millimetres, so the limit for detailed holes follows the zoom.
  frame.hole_detail = hole_detail_pixels * mm_per_pixel(frame.camera, pixels_per_point);
  return frame;
}

}  // namespace velk
