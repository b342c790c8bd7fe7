/*
 * Answers what lies at a screen point in two opposite ways. Hits are found by sending a ray from
 * the screen into the model and testing the mesh and furniture triangles one by one; the vertex
 * search and the band test instead project model points onto the screen. Both use the same
 * parallel projection: offsets count from the view centre in points, y downwards, and the camera's
 * scale is millimetres per point.
 */
#include "view/three_d_pick.h"

#include <algorithm>
#include <cmath>
#include <compare>

namespace velk {

namespace {
Float3 v_sub(const Float3& a, const Float3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Float3 v_cross(const Float3& a, const Float3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float v_dot(const Float3& a, const Float3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Float3 as_float3(Vec3 v) { return {v.x, v.y, v.z}; }

bool same_pick_target(const PickTarget& a, const PickTarget& b) { return a == b; }
}  // namespace

Ray pick_ray(const Camera& camera, const Float3& lo, const Float3& hi, float px, float py) {
  const CameraAxes axes = camera_axes(camera);
  const Float3 r = as_float3(axes.right), u = as_float3(axes.up), e = as_float3(axes.toward);
  // Far enough back to start in front of the scene: bounds of 100 × 100 × 16 give 4 × 216 + 1000 =
  // 1864. The fixed 1000 keeps a distance even when the bounds are a single point.
  const float h = 4 * (std::abs(hi[0] - lo[0]) + std::abs(hi[1] - lo[1]) + std::abs(hi[2] - lo[2])) + 1000;
  const float s = camera.scale;
  Ray ray;
  for (std::size_t k = 0; k < 3; ++k) {
    const float t = k == 0 ? camera.target.x : (k == 1 ? camera.target.y : camera.target.z);
    // The pointer offset shifts the origin within the screen plane, while the direction stays the
    // same for every point, as there is no perspective.
    ray.origin[k] = t + (px * r[k] - py * u[k]) * s + e[k] * h;
    ray.direction[k] = -e[k];
  }
  return ray;
}

std::optional<float> ray_hits_triangle(const Ray& ray, const std::array<Float3, 3>& tri) {
  const Float3 e1 = v_sub(tri[1], tri[0]), e2 = v_sub(tri[2], tri[0]);
  const Float3 h = v_cross(ray.direction, e2);
  const float det = v_dot(e1, h);
  // A determinant near zero means a ray parallel to the triangle or a triangle without area.
  // Taking the absolute value lets triangles of either winding be hit.
  if (std::abs(det) < 1e-9f) return std::nullopt;
  const Float3 s = v_sub(ray.origin, tri[0]);
  const Float3 q = v_cross(s, e1);
  const float u = v_dot(s, h) / det, v = v_dot(ray.direction, q) / det;
  // Written as a negated condition so that a NaN counts as a miss too.
  if (!(u >= 0 && v >= 0 && u <= 1 && u + v <= 1)) return std::nullopt;
  const float t = v_dot(e2, q) / det;
  if (!(t > 0)) return std::nullopt;
  return t;
}

// The three indices must lie within the vertices; they are not checked here. A miss returns an
// empty target, which hits_under_point tests for.
PickHit pick_triangle(std::span<const MeshVertex> vertices, const Ray& ray, const std::array<std::uint32_t, 3>& t) {
  const MeshVertex& a = vertices[t[0]];
  if (auto d = ray_hits_triangle(ray, {a.position, vertices[t[1]].position, vertices[t[2]].position}))
    return {*d, std::size_t{a.part}};
  return {};
}

std::vector<PickHit> hits_under_point(const ViewState& view, float px, float py) {
  return hits_under_point(view, view.camera, px, py);
}

std::vector<PickHit> hits_under_point(const ViewState& view, const Camera& camera, float px, float py) {
  std::vector<PickHit> hits;
  if (!view.scene) return hits;
  const SceneMesh& scene = *view.scene;
  const std::vector<MeshVertex>& vertices = view.mesh.geometry.vertices;
  const std::vector<std::uint32_t>& indices = view.mesh.geometry.indices;
  if (vertices.empty() && scene.furniture_triangles.empty()) return hits;
  const Ray ray = pick_ray(camera, scene.min, scene.max, px, py);
  // The bound on i + 2 ignores one or two indices left over at the end.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    PickHit hit = pick_triangle(vertices, ray, {indices[i], indices[i + 1], indices[i + 2]});
    if (!std::holds_alternative<std::monostate>(hit.target)) hits.push_back(std::move(hit));
  }
  for (const FurnitureTriangle& t : scene.furniture_triangles)
    if (auto d = ray_hits_triangle(ray, t.points)) hits.push_back({*d, PickedFurniture{t.id}});
  // strong_order ranks every float, NaN included, so the comparison stays valid for the sort.
  // Being stable, it keeps mesh hits before furniture at equal distance, and earlier triangles
  // before later ones.
  std::ranges::stable_sort(hits, [](const PickHit& a, const PickHit& b) {
    return std::strong_order(a.distance, b.distance) < 0;
  });
  std::vector<PickHit> firsts;
  // The list is sorted, so the first hit of a target is its nearest. A ray through a board meets
  // its front and its back, and only the front is kept.
  for (PickHit& hit : hits) {
    if (std::ranges::any_of(firsts, [&](const PickHit& f) { return same_pick_target(f.target, hit.target); })) continue;
    firsts.push_back(std::move(hit));
  }
  return firsts;
}

ScreenPoint model_to_screen(const Camera& camera, const std::array<double, 3>& p, ScreenPoint centre) {
  return project_to_screen(camera, {float(p[0]), float(p[1]), float(p[2])}, centre);
}

std::optional<std::array<double, 3>> nearest_mesh_vertex(const ViewState& view, float px, float py, float radius) {
  return nearest_mesh_vertex(view, view.camera, px, py, radius);
}

std::optional<std::array<double, 3>> nearest_mesh_vertex(const ViewState& view, const Camera& camera, float px, float py,
                                                         float radius) {
  const CameraAxes axes = camera_axes(camera);
  const Float3 r = as_float3(axes.right), u = as_float3(axes.up);
  const Float3 target = as_float3(camera.target);
  const OpeningState* opening = view.opening ? &*view.opening : nullptr;
  std::optional<Float3> best;
  float best_d2 = radius * radius;
  for (const MeshVertex& v : view.mesh.geometry.vertices) {
    // The drag arguments are left empty, so only the opening motion moves the vertex; the moved
    // position is what gets compared and returned.
    const Float3 p = opening ? move_scene_point({}, {0, 0, 0}, opening, v.part, v.position) : v.position;
    const Float3 d = v_sub(p, target);
    const float sx = v_dot(d, r) / camera.scale - px, sy = -v_dot(d, u) / camera.scale - py;
    const float d2 = sx * sx + sy * sy;
    // Distances are compared squared. The strict comparison leaves out a vertex exactly at the
    // radius and keeps the first of several equally near, such as the front and back corners of a
    // board seen square on.
    if (d2 < best_d2) {
      best_d2 = d2;
      best = p;
    }
  }
  if (!best) return std::nullopt;
  return std::array<double, 3>{(*best)[0], (*best)[1], (*best)[2]};
}

bool part_in_band(const BuiltPart& part, std::size_t index, ScreenPoint lo, ScreenPoint hi,
                  const std::vector<bool>& hidden, bool fronts_shown, const Camera& camera, ScreenPoint centre) {
  if (index < hidden.size() && hidden[index]) return false;
  if (!fronts_shown && (part.kind == Kind::Door || part.kind == Kind::Drawer)) return false;
  for (int corner = 0; corner < 8; ++corner) {
    std::array<double, 3> p{};
    // Bit k of the corner number picks the maximum side on axis k: corner 5, binary 101, is
    // maximum X, minimum Y, maximum Z.
    for (int k = 0; k < 3; ++k)
      p[k] = part.box_origin[k] + ((corner >> k) & 1 ? part.box_size[k] : 0);
    const ScreenPoint s = model_to_screen(camera, p, centre);
    // Here lo must hold the smaller x and y; a band given with its corners swapped contains
    // nothing.
    if (!(s.x >= lo.x && s.x <= hi.x && s.y >= lo.y && s.y <= hi.y)) return false;
  }
  return true;
}

}  // namespace velk
