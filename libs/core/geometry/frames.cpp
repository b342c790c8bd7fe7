/*
 * Carries points and directions from a local frame into its parent; composing frames and boxing a
 * transformed box are built on those two mappings. Rotation applies one turn to the origin's
 * offset and to each axis, snapping as it goes. Only check_frame judges a frame: the other
 * functions use the axes as given.
 */
#include "core/geometry/frames.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/geometry/point_dot.h"
#include "core/util/message.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

constexpr double axis_tolerance = 1e-9;

Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Written so that a NaN difference counts as "not within".
bool within(double d) { return std::abs(d) < axis_tolerance; }

// The dot products in check_frame see only the axes, so a NaN or infinite origin is caught here.
bool all_finite(const Frame& f) {
  for (const Point* p : {&f.origin, &f.x, &f.y, &f.z})
    for (double v : *p)
      if (!std::isfinite(v)) return false;
  return true;
}

std::string frame_text(const Frame& f) {
  return fmt::format("Frame {{ origin: {}, x: {}, y: {}, z: {} }}", coords_text(f.origin), coords_text(f.x),
                     coords_text(f.y), coords_text(f.z));
}

// The nearest whole number (halves away from zero) when v lies within 1e-9 of it.
double snap(double v) {
  // For NaN or infinity the difference is NaN, the comparison fails and v comes back unchanged.
  double r = std::round(v);
  return std::abs(v - r) < axis_tolerance ? r : v;
}

}  // namespace

Point frame_to_world(const Frame& f, const Point& p) {
  Point r;
  for (int i = 0; i < 3; ++i) r[i] = f.origin[i] + f.x[i] * p[0] + f.y[i] * p[1] + f.z[i] * p[2];
  return r;
}

Point frame_rotate(const Frame& f, const Point& v) {
  Point r;
  for (int i = 0; i < 3; ++i) r[i] = f.x[i] * v[0] + f.y[i] * v[1] + f.z[i] * v[2];
  return r;
}

// The inner origin is a point and picks up the outer origin; the axes are directions and must not.
Frame compose_frames(const Frame& outer, const Frame& inner) {
  return Frame{frame_to_world(outer, inner.origin), frame_rotate(outer, inner.x), frame_rotate(outer, inner.y),
               frame_rotate(outer, inner.z)};
}

Status check_frame(const Frame& f) {
  bool unit = within(dot(f.x, f.x) - 1) && within(dot(f.y, f.y) - 1) && within(dot(f.z, f.z) - 1);
  bool orthogonal = within(dot(f.x, f.y)) && within(dot(f.y, f.z)) && within(dot(f.x, f.z));
  // The triple product is +1 for a right-handed frame and -1 for a mirrored one, which passes the
  // other tests.
  bool right_handed = within(dot(cross(f.x, f.y), f.z) - 1);
  if (unit && orthogonal && all_finite(f) && right_handed) return {};
  return fail(fmt::format(msg("the position axes are not a right-handed orthonormal frame: {}"), frame_text(f)));
}

Box transform_box(const Frame& f, const Point& lo, const Point& hi) {
  constexpr double big = std::numeric_limits<double>::max();
  // The box starts inverted so that the first number met sets both bounds; an axis that meets only
  // NaN stays inverted.
  Box box{{big, big, big}, {-big, -big, -big}};
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks one axis: 5 is binary 101 and takes the high x, low y and high z.
    Point local{(corner & 1) ? hi[0] : lo[0], (corner & 2) ? hi[1] : lo[1], (corner & 4) ? hi[2] : lo[2]};
    Point p = frame_to_world(f, local);
    for (int i = 0; i < 3; ++i) {
      // Comparisons with NaN are false, so a NaN coordinate changes neither bound.
      if (p[i] < box.lo[i]) box.lo[i] = p[i];
      if (p[i] > box.hi[i]) box.hi[i] = p[i];
    }
  }
  return box;
}

Frame rotate_frame(const Frame& f, int axis, double degrees, const Point& centre) {
  if (axis < 0 || axis > 2) return f;
  double r = degrees * 0.017453292519943295;
  double s = snap(std::sin(r));
  double c = snap(std::cos(r));
  // The cyclic order keeps the right-hand rule for each axis: about y (1), j is z and k is x, so z
  // turns towards x.
  int i = axis, j = (axis + 1) % 3, k = (axis + 2) % 3;
  auto turn = [&](const Point& v) {
    Point t;
    t[i] = v[i];
    t[j] = c * v[j] - s * v[k];
    t[k] = s * v[j] + c * v[k];
    for (double& d : t) d = snap(d);
    return t;
  };
  Point offset{f.origin[0] - centre[0], f.origin[1] - centre[1], f.origin[2] - centre[2]};
  Point turned = turn(offset);
  Frame out;
  // Adding the centre back can bring in new rounding, so the sum is snapped again.
  for (int n = 0; n < 3; ++n) out.origin[n] = snap(turned[n] + centre[n]);
  out.x = turn(f.x);
  out.y = turn(f.y);
  out.z = turn(f.z);
  return out;
}

}  // namespace velk
