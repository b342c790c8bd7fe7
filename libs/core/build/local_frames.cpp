/*
 * Carries points and boxes from a frame into its parent. The box form sends all eight corners
 * through the point form and keeps the extremes.
 */
#include "core/build/local_frames.h"

#include <limits>

namespace velk::build_local {

Point frame_to_world(const Frame& f, const Point& p) {
  Point r{};
  for (int i = 0; i < 3; ++i) r[i] = f.origin[i] + f.x[i] * p[0] + f.y[i] * p[1] + f.z[i] * p[2];
  return r;
}

std::pair<Point, Point> transform_box(const Frame& f, const Point& lo, const Point& hi) {
  constexpr double big = std::numeric_limits<double>::max();
  // The limits start inverted so that ordinary coordinates replace them; an axis whose coordinates
  // are all NaN stays inverted.
  Point mn{big, big, big}, mx{-big, -big, -big};
  for (int corner = 0; corner < 8; ++corner) {
    Point p{(corner & 1) ? hi[0] : lo[0], (corner & 2) ? hi[1] : lo[1], (corner & 4) ? hi[2] : lo[2]};
    Point w = frame_to_world(f, p);
    for (int i = 0; i < 3; ++i) {
      if (w[i] < mn[i]) mn[i] = w[i];  // a NaN compares false and is passed over
      if (w[i] > mx[i]) mx[i] = w[i];
    }
  }
  return {mn, mx};
}

}  // namespace velk::build_local
