#pragma once
// One drawn frame of a 3D view, decided without a GPU: the size of its targets in pixels, the
// two uniform blocks (projection, headlight, grid) and the draw plan (which pipeline draws which
// range in the display mode), with the camera and grid plane the frame leaves behind.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "view/view_state.h"

namespace velk {

struct PixelSize {
  std::uint32_t width = 1, height = 1;
  bool operator==(const PixelSize&) const = default;
};
// Points times the pixels per point, rounded, at least 1 × 1.
PixelSize view_pixel_size(float width_points, float height_points, float pixels_per_point);

// The scene shader's block: model millimetres to clip space (column-major, depth 0 to 1), the
// direction towards the viewer, and (face alpha factor, line depth pull, 0, 0).
struct SceneUniforms {
  std::array<float, 16> view_proj{};
  Float4 light{};
  Float4 params{};
  bool operator==(const SceneUniforms&) const = default;
};
static_assert(sizeof(SceneUniforms) == 96);

// The grid shader's block: camera target and axes, (half width, half height, depth radius,
// 0.5 / radius) in mm, (minor, major spacing, plane axis, plane coordinate) and the two colours.
struct GridUniforms {
  Float4 eye{}, r{}, u{}, f{}, half{}, grid{}, minor_colour{}, major_colour{};
  bool operator==(const GridUniforms&) const = default;
};
static_assert(sizeof(GridUniforms) == 128);

// The plane the grid lies in (0 = X, 1 = Y the floor, 2 = Z) for the view direction f, with
// hysteresis: the floor holds until about 11.5° from horizontal, a wall up to about 15°.
std::uint64_t next_grid_plane_axis(std::uint64_t current, Vec3 f);
// At the origin or behind the model as seen along f.
float grid_plane_coordinate(std::uint64_t axis, Vec3 f, const Float3& min, const Float3& max);

SceneUniforms scene_uniforms(const Camera& camera, const Float3& min, const Float3& max, PixelSize size,
                             float pixels_per_point, DisplayMode mode);
GridUniforms grid_uniforms(const Camera& camera, const Float3& min, const Float3& max, PixelSize size,
                           float pixels_per_point, const ViewGrid& grid, std::uint64_t axis);

enum class Pipeline : std::uint8_t { Grid, OpaqueFaces, TransparentFaces, Lines, HiddenLines, LinesOnTop };
enum class DrawSource : std::uint8_t { Grid, AllFaces, FacesByBatch, Lines };
struct DrawStep {
  Pipeline pipeline = Pipeline::Lines;
  DrawSource source = DrawSource::Lines;
  LineRange range = LineRange::PartEdges;  // for lines
  bool operator==(const DrawStep&) const = default;
};
// In drawing order: the grid when shown, the mode's faces and lines, the outlines, the world axes.
std::vector<DrawStep> draw_plan(DisplayMode mode, bool grid_shown);

struct ViewFrame {
  Camera camera;  // fitted when the view asked for a fit
  bool fitted_now = false;
  std::uint64_t grid_plane_axis = 1;
  PixelSize size;
  SceneUniforms scene;
  GridUniforms grid;
  std::vector<DrawStep> plan;
  // Holes narrower than this (millimetres, about a pixel) are drawn by their caps alone.
  float hole_detail = 0;
};
// The frame of a view of width × height points; none while the view has no scene.
std::optional<ViewFrame> plan_view_frame(const ViewState& view, float width, float height, float pixels_per_point);
// The same drawn with `camera` as it is (the frame step has fitted and moved it already).
std::optional<ViewFrame> plan_view_frame(const ViewState& view, const Camera& camera, float width, float height,
                                         float pixels_per_point);

}  // namespace velk
