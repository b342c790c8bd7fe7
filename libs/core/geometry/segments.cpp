/*
 * Measures contour segments and turns them into points. Arcs and circles share one path: the sweep
 * and radius give a chord count, and the points are spaced evenly over the sweep. Each segment
 * leaves out its end point, so chained segments do not repeat a corner; the contour test adds that
 * end back before it counts crossings.
 */
#include "core/geometry/segments.h"

#include <cmath>

#include "core/geometry/distance_2d.h"

namespace velk {

namespace {

constexpr int max_chords = 512;

double angle_of(const Pair& p, const Pair& c) { return std::atan2(p[1] - c[1], p[0] - c[0]); }

Pair on_circle(const Pair& c, double r, double angle) { return {c[0] + r * std::cos(angle), c[1] + r * std::sin(angle)}; }

}  // namespace

double reduce_angle(double angle) {
  // fmod keeps the sign of its first argument, so -pi/2 stays negative and becomes 3*pi/2 below.
  double r = std::fmod(angle, two_pi);
  return r < 0 ? r + two_pi : r;
}

Pair segment_start(const Seg& s) {
  if (const auto* line = std::get_if<SegLine>(&s)) return line->a;
  if (const auto* arc = std::get_if<SegArc>(&s)) return arc->a;
  const auto& circle = std::get<SegCircle>(s);
  return {circle.c[0] + circle.r, circle.c[1]};
}

Pair segment_end(const Seg& s) {
  if (const auto* line = std::get_if<SegLine>(&s)) return line->b;
  if (const auto* arc = std::get_if<SegArc>(&s)) return arc->b;
  return segment_start(s);  // a circle ends where it starts
}

double arc_sweep(const SegArc& arc) {
  double ta = angle_of(arc.a, arc.c), tb = angle_of(arc.b, arc.c);
  // Swapping the operands measures the turn in the arc's own direction: from (100, 0) to (0, 100)
  // about the origin is pi/2 counter-clockwise and 3*pi/2 clockwise.
  double sweep = reduce_angle(arc.ccw ? tb - ta : ta - tb);
  return sweep < 1e-12 ? two_pi : sweep;
}

int chord_count(double r, double sweep, double tolerance) {
  // Also catches a zero radius before the division below.
  if (tolerance >= r) return 1;
  // alpha is half the angle of a chord whose middle leaves the arc by the tolerance. For r = 100
  // and 0.05 it is about 0.0316, so a full turn needs 99.3 chords, rounded up to 100.
  double alpha = std::acos(1 - tolerance / r);
  double count = std::ceil(sweep / (2 * alpha));
  // A negative or undefined count gives none, which becomes one chord; a huge one is capped.
  if (!(count >= 1)) return 1;
  // Compared as a double, because converting a value too large for int is undefined.
  if (count > max_chords) return max_chords;
  return static_cast<int>(count);
}

std::vector<Pair> tessellate_segment(const Seg& s, double tolerance) {
  if (const auto* line = std::get_if<SegLine>(&s)) return {line->a};
  if (const auto* arc = std::get_if<SegArc>(&s)) {
    double r = distance_2d(arc->a, arc->c);
    double sweep = arc_sweep(*arc);
    int n = chord_count(r, sweep, tolerance);
    double ta = angle_of(arc->a, arc->c);
    double d = arc->ccw ? 1.0 : -1.0;
    std::vector<Pair> points{arc->a};
    for (int i = 1; i < n; ++i) points.push_back(on_circle(arc->c, r, ta + i * d * sweep / n));
    return points;
  }
  const auto& circle = std::get<SegCircle>(s);
  int n = chord_count(circle.r, two_pi, tolerance);
  std::vector<Pair> points;
  points.reserve(n);
  for (int i = 0; i < n; ++i) points.push_back(on_circle(circle.c, circle.r, two_pi * i / n));
  return points;
}

double segment_length(const Seg& s) {
  if (const auto* line = std::get_if<SegLine>(&s)) return distance_2d(line->a, line->b);
  if (const auto* arc = std::get_if<SegArc>(&s)) return distance_2d(arc->a, arc->c) * arc_sweep(*arc);
  return two_pi * std::get<SegCircle>(s).r;
}

bool point_in_contour(std::span<const Seg> segs, double x, double y) {
  bool inside = false;
  for (const Seg& s : segs) {
    std::vector<Pair> line = tessellate_segment(s, mesh_chord_tolerance);
    // The tessellation stops short of the end; without this point the last chord would be lost.
    line.push_back(std::holds_alternative<SegCircle>(s) ? segment_start(s) : segment_end(s));
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const Pair& p = line[i];
      const Pair& q = line[i + 1];
      // Counting only edges with one end strictly above y makes a vertex shared by a rising pair
      // count once, and keeps the division below from dividing by zero.
      if ((p[1] > y) == (q[1] > y)) continue;
      const double cross_x = p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]);
      if (cross_x > x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace velk
