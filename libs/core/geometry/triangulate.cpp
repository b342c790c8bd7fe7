/*
 * Turns a contour into triangles in three stages. orient_loops chains the segments into point
 * loops, puts the largest first and makes it counter-clockwise with the others clockwise.
 * bridge_holes relies on that order and direction to splice the holes into one polygon, and
 * triangulate_polygon cuts ears from it, using a grid to limit the vertices tested for each ear.
 * The bridges leave repeated points in the polygon, which the ear test has to allow for.
 */
#include "core/geometry/triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/geometry/distance_2d.h"
#include "core/geometry/loops.h"
#include "core/geometry/segments.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

// Positive when v lies counter-clockwise of u; the turn and inside tests below depend on this
// sign.
double cross(const Pair& u, const Pair& v) { return u[0] * v[1] - u[1] * v[0]; }
Pair minus(const Pair& a, const Pair& b) { return {a[0] - b[0], a[1] - b[1]}; }

void reverse_loop(MeshLoop& loop) {
  std::ranges::reverse(loop.points);
  const std::size_t n = loop.points.size();
  // Corners are indices into the points, so they are mirrored too: in a loop of 4 points, corner 0
  // becomes 3.
  for (std::size_t& c : loop.corners) c = n - 1 - c;
}

// Whether the segment m-p crosses the edge e0-e1; touching or sharing an end does not count.
bool bridge_crosses(const Pair& m, const Pair& p, const Pair& e0, const Pair& e1) {
  const Pair e = minus(e1, e0);
  const Pair d = minus(p, m);
  // Each product is negative only when the two ends lie on opposite sides of the other segment's
  // line. Both must hold, and the margin lets a bridge touch a vertex.
  return cross(e, minus(p, e0)) * cross(e, minus(m, e0)) < -1e-12 &&
         cross(d, minus(e0, m)) * cross(d, minus(e1, m)) < -1e-12;
}

bool ring_blocks(const Pair& m, const Pair& p, std::span<const Pair> ring) {
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (bridge_crosses(m, p, ring[i], ring[(i + 1) % ring.size()])) return true;
  return false;
}

// A double taken to a cell number in [0, cells): negative or undefined gives 0.
std::size_t cell_of(double v, std::size_t cells) {
  // The negated test also catches NaN, which must not reach the integer conversion.
  if (!(v >= 0)) return 0;
  if (v >= static_cast<double>(cells - 1)) return cells - 1;
  return static_cast<std::size_t>(v);
}

}  // namespace

double signed_area(std::span<const Pair> points) {
  double sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pair& p = points[i];
    const Pair& q = points[(i + 1) % points.size()];
    sum += p[0] * q[1] - p[1] * q[0];
  }
  return sum / 2;
}

Result<std::vector<MeshLoop>> orient_loops(std::span<const Seg> contour) {
  const std::vector<Loop> loops = VELK_TRY(build_loops(contour));
  std::vector<MeshLoop> out;
  for (const Loop& loop : loops) {
    MeshLoop m;
    m.corners.reserve(loop.size());
    for (const LoopEntry& e : loop) {
      // The index the segment's first point is about to get, so it is recorded before the points
      // are added.
      m.corners.push_back(m.points.size());
      const auto points = tessellate_segment(oriented_segment(contour[e.index], e.reversed), mesh_chord_tolerance);
      m.points.insert(m.points.end(), points.begin(), points.end());
    }
    // Fewer than three points enclose no area.
    if (m.points.size() > 2) out.push_back(std::move(m));
  }
  if (out.empty()) return fail(std::string(msg("empty contour")));
  std::size_t largest = 0;
  double largest_area = -1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double area = std::abs(signed_area(out[i].points));
    // Of loops with equal area the last one becomes the outer loop.
    if (area >= largest_area) {
      largest = i;
      largest_area = area;
    }
  }
  std::swap(out[0], out[largest]);
  if (!(signed_area(out[0].points) > 0)) reverse_loop(out[0]);
  for (std::size_t i = 1; i < out.size(); ++i)
    if (signed_area(out[i].points) > 0) reverse_loop(out[i]);
  return out;
}

// Expects at least one loop, with the outer one first. Holes are joined from the greatest x
// downwards, each to the polygon that already contains the earlier ones, so a later hole may
// bridge to an earlier one.
std::vector<Pair> bridge_holes(std::span<const MeshLoop> loops) {
  std::vector<Pair> polygon = loops.front().points;
  auto greatest_x = [](const MeshLoop& l) {
    double x = -std::numeric_limits<double>::infinity();
    for (const Pair& p : l.points) x = std::max(x, p[0]);
    return x;
  };
  std::vector<const MeshLoop*> holes;
  for (const MeshLoop& l : loops.subspan(1)) holes.push_back(&l);
  std::vector<double> keys;
  for (const MeshLoop* h : holes) keys.push_back(greatest_x(*h));
  std::vector<std::size_t> order(holes.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });

  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::vector<Pair>& hole = holes[order[k]]->points;
    const std::size_t m = hole.size();
    std::size_t t = 0;
    for (std::size_t i = 1; i < m; ++i)
      if (hole[i][0] >= hole[t][0]) t = i;
    const Pair mp = hole[t];
    // Holes joined earlier are already part of the polygon, so only this hole and the later ones
    // need separate checks.
    auto blocked = [&](const Pair& p) {
      if (ring_blocks(mp, p, polygon) || ring_blocks(mp, p, hole)) return true;
      for (std::size_t later = k + 1; later < order.size(); ++later)
        if (ring_blocks(mp, p, holes[order[later]]->points)) return true;
      return false;
    };
    const std::size_t n = polygon.size();
    std::vector<double> dist(n);
    for (std::size_t i = 0; i < n; ++i) dist[i] = distance_2d(mp, polygon[i]);
    std::size_t v = 0;
    for (std::size_t i = 1; i < n; ++i)
      if (dist[i] < dist[v]) v = i;
    // The nearest vertex usually needs no sorting; the full order by distance is built only when
    // its bridge is blocked.
    if (blocked(polygon[v])) {
      std::vector<std::size_t> by_distance(n);
      std::iota(by_distance.begin(), by_distance.end(), 0);
      std::ranges::stable_sort(by_distance, [&](std::size_t a, std::size_t b) { return dist[a] < dist[b]; });
      // Vertex 0 remains the choice if each bridge is blocked.
      v = 0;
      for (std::size_t i : by_distance)
        if (!blocked(polygon[i])) {
          v = i;
          break;
        }
    }
    std::vector<Pair> joined;
    joined.reserve(n + m + 2);
    joined.insert(joined.end(), polygon.begin(), polygon.begin() + static_cast<std::ptrdiff_t>(v) + 1);
    // Runs to m inclusive so the walk returns to the hole's starting point, and the next line
    // repeats vertex v. The bridge is thus walked both ways: 4 outer and 4 hole points give 10.
    for (std::size_t i = 0; i <= m; ++i) joined.push_back(hole[(t + i) % m]);
    joined.insert(joined.end(), polygon.begin() + static_cast<std::ptrdiff_t>(v), polygon.end());
    polygon = std::move(joined);
  }
  return polygon;
}

// Ear clipping on a counter-clockwise polygon. prev and next form a ring of the vertices still
// present, and a vertex is cut off when it is convex and no reflex vertex lies in its triangle.
std::vector<Triangle> triangulate_polygon(std::span<const Pair> p) {
  const std::size_t n = p.size();
  std::vector<Triangle> triangles;
  if (n <= 2) return triangles;
  triangles.reserve(n - 2);
  std::vector<std::uint32_t> prev(n), next(n);
  std::vector<char> active(n, 1), reflex(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    prev[i] = static_cast<std::uint32_t>((i + n - 1) % n);
    next[i] = static_cast<std::uint32_t>((i + 1) % n);
  }
  auto turn = [&](std::size_t i) { return cross(minus(p[i], p[prev[i]]), minus(p[next[i]], p[prev[i]])); };
  // Straight corners and undefined turns count as reflex, so they are never taken as ears.
  auto update_reflex = [&](std::size_t i) { reflex[i] = !(turn(i) > 1e-12); };
  for (std::size_t i = 0; i < n; ++i) update_reflex(i);

  // The grid of the vertices that are reflex at the start.
  double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double hi[2] = {-lo[0], -lo[1]};
  for (const Pair& q : p)
    for (int a = 0; a < 2; ++a) {
      if (q[a] < lo[a]) lo[a] = q[a];
      if (q[a] > hi[a]) hi[a] = q[a];
    }
  double extent[2];
  for (int a = 0; a < 2; ++a) {
    extent[a] = hi[a] - lo[a];
    // Keeps the divisions below from dividing by zero when the points share one x or y.
    if (!(extent[a] >= 1e-9)) extent[a] = 1e-9;
  }
  // About one cell per vertex: 100 vertices give a grid of 10 by 10.
  const std::size_t cells = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(std::sqrt(double(n)))), 1, 256);
  auto column = [&](double x) { return cell_of((x - lo[0]) / extent[0] * double(cells), cells); };
  auto row = [&](double y) { return cell_of((y - lo[1]) / extent[1] * double(cells), cells); };
  std::vector<std::vector<std::uint32_t>> grid(cells * cells);
  for (std::size_t i = 0; i < n; ++i)
    if (reflex[i]) grid[row(p[i][1]) * cells + column(p[i][0])].push_back(static_cast<std::uint32_t>(i));

  auto same = [](const Pair& a, const Pair& b) { return a[0] == b[0] && a[1] == b[1]; };
  auto blocked = [&](std::size_t a, std::size_t b, std::size_t c) {
    const Pair &A = p[a], &B = p[b], &C = p[c];
    const std::size_t c0 = column(std::min({A[0], B[0], C[0]})), c1 = column(std::max({A[0], B[0], C[0]}));
    const std::size_t r0 = row(std::min({A[1], B[1], C[1]})), r1 = row(std::max({A[1], B[1], C[1]}));
    for (std::size_t r = r0; r <= r1; ++r)
      for (std::size_t col = c0; col <= c1; ++col)
        for (std::uint32_t k : grid[r * cells + col]) {
          // Grid entries are never erased, so vertices removed or turned convex since the start
          // are skipped here.
          if (!active[k] || !reflex[k] || k == a || k == b || k == c) continue;
          const Pair& q = p[k];
          // Bridging repeats points, and a copy lying on a corner of the triangle would otherwise
          // block the ear.
          if (same(q, A) || same(q, B) || same(q, C)) continue;
          // On or left of all three edges means inside the triangle, border included.
          if (cross(minus(B, A), minus(q, A)) >= 0 && cross(minus(C, B), minus(q, B)) >= 0 &&
              cross(minus(A, C), minus(q, C)) >= 0)
            return true;
        }
    return false;
  };

  std::size_t remaining = n, current = 0, misses = 0;
  auto remove = [&](std::size_t i) {
    active[i] = 0;
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
    // Only the two neighbours get a new turn from the removal, so only their flags are refreshed.
    update_reflex(prev[i]);
    update_reflex(next[i]);
    current = next[i];
    --remaining;
    misses = 0;
  };
  while (true) {
    const std::uint32_t a = prev[current], b = static_cast<std::uint32_t>(current), c = next[current];
    if (remaining <= 3) {
      const double last = turn(current);
      // The last three vertices may lie on one line, and then they add no triangle.
      if (last != 0 && !std::isnan(last)) triangles.push_back({a, b, c});
      return triangles;
    }
    if (!reflex[current] && !blocked(a, b, c)) {
      triangles.push_back({a, b, c});
      remove(current);
    } else if (misses > remaining) {
      // More misses than vertices left means a whole round found no ear. The vertex is dropped
      // without a triangle, so the loop still ends.
      remove(current);
    } else {
      ++misses;
      current = next[current];
    }
  }
}

}  // namespace velk
