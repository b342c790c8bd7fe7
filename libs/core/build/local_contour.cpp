/*
 * Finds the axis-aligned box around a contour of lines, arcs and circles. Each segment widens one
 * running box by the points where it can reach furthest, and the result is lower x, lower y, upper
 * x, upper y.
 */
#include "core/build/local_contour.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace velk::build_local {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

double turn(double angle) {  // into [0, 2π)
  double r = std::fmod(angle, two_pi);
  if (r < 0) r += two_pi;
  // A tiny negative angle such as -1e-20 plus 2π rounds to 2π itself, which is outside the range,
  // so it becomes 0.
  return r >= two_pi ? 0 : r;
}

struct Bounds {
  double lo[2]{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double hi[2]{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  void widen(double x, double y) {
    double p[2]{x, y};
    for (int i = 0; i < 2; ++i) {
      if (p[i] < lo[i]) lo[i] = p[i];  // NaN compares false and is passed over
      if (p[i] > hi[i]) hi[i] = p[i];
    }
  }
};

void widen_arc(Bounds& b, const SegArc& arc) {
  b.widen(arc.a[0], arc.a[1]);
  b.widen(arc.b[0], arc.b[1]);
  double r = std::hypot(arc.a[0] - arc.c[0], arc.a[1] - arc.c[1]);
  double ta = std::atan2(arc.a[1] - arc.c[1], arc.a[0] - arc.c[0]);
  double tb = std::atan2(arc.b[1] - arc.c[1], arc.b[0] - arc.c[0]);
  double start = arc.ccw ? ta : tb;
  double sweep = turn((arc.ccw ? tb : ta) - start);
  constexpr double quarter = std::numbers::pi / 2;
  for (int k = 0; k < 4; ++k) {
    double phi = k * quarter;
    // An arc reaches furthest at its ends or at the axis directions it sweeps over: from 0° to
    // 135° counter-clockwise it passes 90°, so the circle's top counts.
    if (turn(phi - start) <= sweep) b.widen(arc.c[0] + r * std::cos(phi), arc.c[1] + r * std::sin(phi));
  }
}

}  // namespace

std::optional<std::array<double, 4>> contour_bounds(std::span<const Seg> segs) {
  Bounds b;
  for (const Seg& s : segs) {
    if (const auto* line = std::get_if<SegLine>(&s)) {
      b.widen(line->a[0], line->a[1]);
      b.widen(line->b[0], line->b[1]);
    } else if (const auto* arc = std::get_if<SegArc>(&s)) {
      widen_arc(b, *arc);
    } else {
      const auto& c = std::get<SegCircle>(s);
      b.widen(c.c[0] - c.r, c.c[1] - c.r);
      b.widen(c.c[0] + c.r, c.c[1] + c.r);
    }
  }
  // Without segments the bounds are still infinite, which gives none rather than an inside-out
  // box.
  if (!std::isfinite(b.lo[0])) return std::nullopt;
  return std::array<double, 4>{b.lo[0], b.lo[1], b.hi[0], b.hi[1]};
}

}  // namespace velk::build_local
