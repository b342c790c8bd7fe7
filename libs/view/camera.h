#pragma once
// The orthographic camera every model view shares: its axes, the projection onto the screen, and
// the moves that change it (pan, orbit, zoom about the pointer, fit to a box), with the spacing of
// the grid lines drawn at its scale. Model millimetres, screen points with y down, radians.
#include <cstdint>

#include "input/screen_point.h"

namespace velk {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

struct Camera {
  Vec3 target;      // the model point at the centre of the view
  float yaw = 0;    // about the vertical Y axis
  float pitch = 0;  // positive looks down on the model
  float scale = 2;  // millimetres per point: larger shows more of the model
  bool operator==(const Camera&) const = default;
};

// Right, up and towards the viewer; the view looks along −toward.
struct CameraAxes {
  Vec3 right, up, toward;
};
CameraAxes camera_axes(const Camera& camera);

// Where a model point shows, for a view whose centre is `centre`.
ScreenPoint project_to_screen(const Camera& camera, Vec3 point, ScreenPoint centre);

// Moves the target so that the model follows a pointer travel of (dx, dy) points.
void pan_camera(Camera& camera, float dx, float dy);
// Turns the main view by a pointer travel; the pitch stops just short of straight up or down.
void orbit_camera(Camera& camera, float dx, float dy);
// Multiplies the scale by `factor`, keeping the model point under the pointer (at offset px, py
// from the view centre) where it is.
void zoom_camera_about(Camera& camera, float factor, float px, float py);

struct Bounds {
  Vec3 min, max;
};
// Centres the box in a view of width × height points with a 10 % margin; a view smaller than 50
// points counts as 50, and at least 100 mm show across its smaller side.
void fit_camera(Camera& camera, const Bounds& bounds, float width, float height);

struct GridSpacing {
  float minor = 0, major = 0;  // millimetres
  bool operator==(const GridSpacing&) const = default;
};
// The grid lines drawn for a step of `step` mm at `scale` mm per point: the step, or the first of
// 2, 5, 10, 20, 50, … times it that lies at least 8 points apart; major lines every
// `major_every` minor ones (0 counts as 1).
GridSpacing grid_spacing(float step, std::uint32_t major_every, float scale);

}  // namespace velk
