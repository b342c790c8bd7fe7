/*
 * Places model points on the screen and moves the camera by pointer travel. camera_axes is the
 * common ground: projecting, panning and fitting all measure along its right and up directions.
 * Panning undoes the projection, turning points into millimetres through the scale, and zooming is
 * a pan followed by a change of scale.
 */
#include "view/camera.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velk {

namespace {
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr float pitch_limit = 1.57f;
constexpr float smallest_view = 50;   // points
constexpr float least_across = 100;   // millimetres
constexpr float fit_margin = 1.1f;
constexpr float least_line_gap = 8;   // points between grid lines
}  // namespace

CameraAxes camera_axes(const Camera& camera) {
  const float cy = std::cos(camera.yaw), sy = std::sin(camera.yaw);
  const float cp = std::cos(camera.pitch), sp = std::sin(camera.pitch);
  // The axes are of unit length and at right angles, so a dot product with one gives millimetres
  // along it. With yaw and pitch 0 they are +X, +Y and +Z.
  return {.right = {cy, 0, sy}, .up = {sy * sp, cp, -cy * sp}, .toward = {-sy * cp, sp, cy * cp}};
}

ScreenPoint project_to_screen(const Camera& camera, Vec3 point, ScreenPoint centre) {
  const CameraAxes axes = camera_axes(camera);
  const Vec3 d = point - camera.target;
  return {centre.x + dot(d, axes.right) / camera.scale, centre.y - dot(d, axes.up) / camera.scale};
}

void pan_camera(Camera& camera, float dx, float dy) {
  const CameraAxes axes = camera_axes(camera);
  // The target moves against the pointer. dy keeps its sign because screen y already runs opposite
  // to up.
  camera.target = camera.target + (axes.right * -dx + axes.up * dy) * camera.scale;
}

void orbit_camera(Camera& camera, float dx, float dy) {
  camera.yaw += dx * 0.01f;
  camera.pitch = std::clamp(camera.pitch + dy * 0.01f, -pitch_limit, pitch_limit);
}

void zoom_camera_about(Camera& camera, float factor, float px, float py) {
  // The pan comes first because it needs the old scale. At scale 2, a point 10 points right of the
  // centre is 20 mm away; with factor 0.5 the target moves 10 mm towards it, and the remaining 10
  // mm at scale 1 are 10 points again.
  pan_camera(camera, -px * (1 - factor), -py * (1 - factor));
  camera.scale *= factor;
}

void fit_camera(Camera& camera, const Bounds& bounds, float width, float height) {
  const float w = width > smallest_view ? width : smallest_view;
  const float h = height > smallest_view ? height : smallest_view;
  const CameraAxes axes = camera_axes(camera);
  float a0 = INFINITY, a1 = -INFINITY, b0 = INFINITY, b1 = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose the low or high side in x, y and z.
    const Vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                 corner & 4 ? bounds.max.z : bounds.min.z};
    const float a = dot(p, axes.right), b = dot(p, axes.up);
    a0 = std::min(a0, a), a1 = std::max(a1, a), b0 = std::min(b0, b), b1 = std::max(b1, b);
  }
  const Vec3 m = (bounds.min + bounds.max) * 0.5f;
  // Centred on screen; the target keeps the depth of the box's centre.
  camera.target = m + axes.right * ((a0 + a1) / 2 - dot(m, axes.right)) + axes.up * ((b0 + b1) / 2 - dot(m, axes.up));
  camera.scale = fit_margin * std::max({(a1 - a0) / w, (b1 - b0) / h, least_across / std::min(w, h)});
}

GridSpacing grid_spacing(float step, std::uint32_t major_every, float scale) {
  // Zero and negative steps are raised as well, so the multiples below can grow.
  const float g = step <= 1e-6f ? 1e-6f : step;
  float minor = g;
  if (g / scale < least_line_gap) {
    constexpr std::array<float, 3> multipliers{2, 5, 10};
    constexpr int last_candidate = 60;
    float decade = 1;
    for (int candidate = 1; candidate <= last_candidate; ++candidate) {
      minor = g * multipliers[(candidate - 1) % 3] * decade;
      if (minor / scale >= least_line_gap) break;
      // The multiplier goes up after each third candidate, so 2, 5, 10 is followed by 20, 50, 100.
      if (candidate % 3 == 0) decade *= 10;
    }
  }
  return {minor, minor * static_cast<float>(major_every == 0 ? 1 : major_every)};
}

}  // namespace velk
