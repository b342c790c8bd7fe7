#include "core/geometry/contour_bounds.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/geometry/segments.h"

namespace velk {

namespace {

constexpr double pi = 3.141592653589793;

struct Widening {
  double inf = std::numeric_limits<double>::infinity();
  Bounds b{inf, inf, -inf, -inf};
  // Comparisons with NaN are false, so a NaN coordinate widens nothing.
  void add(double x, double y) {
    if (x < b.min_x) b.min_x = x;
    if (x > b.max_x) b.max_x = x;
    if (y < b.min_y) b.min_y = y;
    if (y > b.max_y) b.max_y = y;
  }
  void add(const Pair& p) { add(p[0], p[1]); }
};

// The axis points of an arc's circle that it passes, read counter-clockwise from its start.
// The points are taken as exact unit offsets so that cos(pi/2) leaves no 6e-17 residue.
void add_arc(Widening& w, const SegArc& arc) {
  w.add(arc.a);
  w.add(arc.b);
  double r = std::hypot(arc.a[0] - arc.c[0], arc.a[1] - arc.c[1]);
  double ta = std::atan2(arc.a[1] - arc.c[1], arc.a[0] - arc.c[0]);
  double tb = std::atan2(arc.b[1] - arc.c[1], arc.b[0] - arc.c[0]);
  double start = arc.ccw ? ta : tb;
  double end = arc.ccw ? tb : ta;
  double sweep = reduce_angle(end - start);
  struct AxisPoint { double angle, dx, dy; };
  static constexpr std::array<AxisPoint, 4> axis_points{
      {{0, 1, 0}, {pi / 2, 0, 1}, {pi, -1, 0}, {3 * pi / 2, 0, -1}}};
  for (const AxisPoint& p : axis_points)
    if (reduce_angle(p.angle - start) <= sweep) w.add(arc.c[0] + r * p.dx, arc.c[1] + r * p.dy);
}

}  // namespace

std::optional<Bounds> contour_bounds(std::span<const Seg> segs) {
  Widening w;
  for (const Seg& s : segs) {
    if (const auto* line = std::get_if<SegLine>(&s)) {
      w.add(line->a);
      w.add(line->b);
    } else if (const auto* arc = std::get_if<SegArc>(&s)) {
      add_arc(w, *arc);
    } else {
      const auto& c = std::get<SegCircle>(s);
      w.add(c.c[0] - c.r, c.c[1] - c.r);
      w.add(c.c[0] + c.r, c.c[1] + c.r);
    }
  }
  if (!std::isfinite(w.b.min_x)) return std::nullopt;
  return w.b;
}

}  // namespace velk
