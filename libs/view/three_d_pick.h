#pragma once
// Picking in a 3D view by ray casting: what lies under a point of the view, nearest first, the
// mesh vertex the ruler snaps to, and whether a part lies wholly inside a rubber band.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/parts/built_part.h"
#include "view/front_projection.h"
#include "view/view_state.h"

namespace velk {

struct Ray {
  Float3 origin{}, direction{};
};

// A part (its index), a furniture item (its object id), or nothing.
struct PickedFurniture {
  std::uint32_t id = 0;
  bool operator==(const PickedFurniture&) const = default;
};
using PickTarget = std::variant<std::monostate, std::size_t, PickedFurniture>;

struct PickHit {
  float distance = 0;  // along the ray
  PickTarget target;
  bool operator==(const PickHit&) const = default;
};

// The ray through the point at offset (px, py) points from the view centre, looking along the
// view direction from outside everything the scene bounds hold.
Ray pick_ray(const Camera& camera, const Float3& bounds_min, const Float3& bounds_max, float px, float py);

// Möller–Trumbore: the distance along the ray when it meets the triangle in front of its origin;
// edges and corners count, a ray parallel to the triangle misses it.
std::optional<float> ray_hits_triangle(const Ray& ray, const std::array<Float3, 3>& triangle);

// The triangle of three vertex indices of the mesh; a hit names the part of its first vertex.
PickHit pick_triangle(std::span<const MeshVertex> vertices, const Ray& ray, const std::array<std::uint32_t, 3>& triangle);

// Everything under the point, nearest first, once per part and per furniture item; empty without
// a scene or with an empty one.
std::vector<PickHit> hits_under_point(const ViewState& view, float px, float py);
// The same seen with another camera than the view's (one this frame has moved).
std::vector<PickHit> hits_under_point(const ViewState& view, const Camera& camera, float px, float py);

// The mesh vertex shown nearest the pointer and strictly closer than `radius` points, with the
// opening motion of its part applied; the first of equal distances wins.
std::optional<std::array<double, 3>> nearest_mesh_vertex(const ViewState& view, float px, float py, float radius);
std::optional<std::array<double, 3>> nearest_mesh_vertex(const ViewState& view, const Camera& camera, float px, float py,
                                                         float radius);

// Where a model point shows in a view centred at `centre`.
ScreenPoint model_to_screen(const Camera& camera, const std::array<double, 3>& p, ScreenPoint centre);

// Whether all eight corners of the part's box show inside the band (edges count); never for a
// hidden part (an index past `hidden` is not), nor for a door or drawer while fronts are hidden.
bool part_in_band(const BuiltPart& part, std::size_t index, ScreenPoint band_min, ScreenPoint band_max,
                  const std::vector<bool>& hidden, bool fronts_shown, const Camera& camera, ScreenPoint centre);

}  // namespace velk
