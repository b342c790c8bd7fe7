#pragma once
// A part as a solid slab for the 3D view: its face at both ends of its thickness, walls along
// every loop, and edge lines around both faces and across the thickness at each corner, each with
// the outward normals of the two faces it joins.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk {

struct MeshVertex {
  std::array<float, 2> uv{};  // millimetres in the part's own plane
  std::array<float, 3> position{};
  std::array<float, 3> normal{};
  std::uint32_t part = 0;  // the part's position in the list of built parts
  bool operator==(const MeshVertex&) const = default;
};

struct MeshLine {
  std::array<float, 3> a{};
  std::array<float, 3> b{};
  std::uint32_t part = 0;
  // The outward normals of the two faces that meet along it (zero where a face has no direction),
  // so that a view can leave out the edges whose faces both turn away.
  std::array<float, 3> face_a{};
  std::array<float, 3> face_b{};
  bool operator==(const MeshLine&) const = default;
};

struct MeshFailure {
  std::uint32_t part = 0;
  std::string message;
  bool operator==(const MeshFailure&) const = default;
};

// The lists the 3D view keeps while it rebuilds its scene; every part appends to them.
struct MeshScene {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<MeshLine> lines;
  std::vector<MeshFailure> failures;
};

// What a part's mesh is made of: its placement frame, its contour in the frame's x/y plane and the
// range (z0, z1) along the frame's z that the board and its facings take.
struct MeshSource {
  Frame frame;
  std::span<const Seg> contour;
  double z0 = 0;
  double z1 = 0;
};

// Appends the part's faces, walls and lines in world coordinates, or, when its contour does not
// give a face, only one failure.
void mesh_part(const MeshSource& part, std::uint32_t index, MeshScene& scene);

}  // namespace velk
