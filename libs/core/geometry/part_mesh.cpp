#include "core/geometry/part_mesh.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/frames.h"
#include "core/geometry/triangulate.h"

namespace velk {

namespace {

std::array<float, 3> to_float(const Point& p) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Makes room for `more` elements without giving up the list's doubling growth, so that reserving
// before every face and loop stays linear over a whole scene.
template <class T>
void reserve_more(std::vector<T>& list, std::size_t more) {
  if (list.size() + more > list.capacity()) list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}

struct Placer {
  const Frame& frame;
  std::uint32_t part;

  std::array<float, 3> at(const Pair& p, double z) const { return to_float(frame_to_world(frame, {p[0], p[1], z})); }
  std::array<float, 3> dir(const Point& v) const { return to_float(frame_rotate(frame, v)); }
  MeshVertex vertex(double u, double v, const Pair& p, double z, const std::array<float, 3>& normal) const {
    return {{static_cast<float>(u), static_cast<float>(v)}, at(p, z), normal, part};
  }
  MeshLine line(const Pair& p, double pz, const Pair& q, double qz, const std::array<float, 3>& face_a,
                const std::array<float, 3>& face_b) const {
    return {at(p, pz), at(q, qz), part, face_a, face_b};
  }
};

void add_face(const Placer& place, const std::vector<Pair>& polygon, const std::vector<Triangle>& triangles,
              double z, double nz, bool flip, MeshScene& scene) {
  const auto base = static_cast<std::uint32_t>(scene.vertices.size());
  const auto normal = place.dir({0, 0, nz});
  reserve_more(scene.vertices, polygon.size());
  for (const Pair& p : polygon) scene.vertices.push_back(place.vertex(p[0], p[1], p, z, normal));
  for (const Triangle& t : triangles) {
    scene.indices.push_back(base + t[0]);
    scene.indices.push_back(base + (flip ? t[2] : t[1]));
    scene.indices.push_back(base + (flip ? t[1] : t[2]));
  }
}

// The outline runs counter-clockwise and the holes clockwise, so a wall's outward normal is its
// segment's direction turned a quarter clockwise; the frame's axes carry it into the world as they
// carry the part, mirrored or not.
void add_loop(const Placer& place, const MeshLoop& loop, double z0, double z1, MeshScene& scene) {
  const std::vector<Pair>& pts = loop.points;
  const std::size_t n = pts.size();
  // Zero for a segment of no length.
  auto wall = [&](std::size_t i) -> std::array<float, 3> {
    const Pair& p = pts[i];
    const Pair& q = pts[(i + 1) % n];
    const double len = std::hypot(q[0] - p[0], q[1] - p[1]);
    if (!(len >= 1e-9)) return {0, 0, 0};
    return place.dir({(q[1] - p[1]) / len, -(q[0] - p[0]) / len, 0});
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Pair& p = pts[i];
    const Pair& q = pts[(i + 1) % n];
    const double len = std::hypot(q[0] - p[0], q[1] - p[1]);
    if (!(len >= 1e-9)) continue;
    const auto normal = wall(i);
    const auto v = static_cast<std::uint32_t>(scene.vertices.size());
    scene.vertices.push_back(place.vertex(0, z0, p, z0, normal));
    scene.vertices.push_back(place.vertex(len, z0, q, z0, normal));
    scene.vertices.push_back(place.vertex(len, z1, q, z1, normal));
    scene.vertices.push_back(place.vertex(0, z1, p, z1, normal));
    for (std::uint32_t k : {v, v + 1, v + 2, v, v + 2, v + 3}) scene.indices.push_back(k);
  }
  // The face at z1 looks along the frame's z when the board runs from z0 up to it.
  const double up = z1 >= z0 ? 1 : -1;
  reserve_more(scene.lines, 2 * n + loop.corners.size());
  for (const int side : {0, 1}) {
    const double z = side == 1 ? z1 : z0;
    const auto face = place.dir({0, 0, side == 1 ? up : -up});
    for (std::size_t i = 0; i < n; ++i) scene.lines.push_back(place.line(pts[i], z, pts[(i + 1) % n], z, face, wall(i)));
  }
  for (std::size_t c : loop.corners) scene.lines.push_back(place.line(pts[c], z0, pts[c], z1, wall((c + n - 1) % n), wall(c)));
}

}  // namespace

void mesh_part(const MeshSource& part, std::uint32_t index, MeshScene& scene) {
  auto loops = orient_loops(part.contour);
  if (!loops) {
    scene.failures.push_back({index, loops.error()});
    return;
  }
  const std::vector<Pair> polygon = bridge_holes(*loops);
  const std::vector<Triangle> triangles = triangulate_polygon(polygon);
  const Placer place{part.frame, index};
  add_face(place, polygon, triangles, part.z1, 1, false, scene);
  add_face(place, polygon, triangles, part.z0, -1, true, scene);
  for (const MeshLoop& loop : *loops) add_loop(place, loop, part.z0, part.z1, scene);
}

}  // namespace velk
