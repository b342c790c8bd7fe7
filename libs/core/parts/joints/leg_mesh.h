#pragma once
// The small mesh the window draws an adjustable leg with.
#include <array>
#include <vector>

namespace velk {

// A corner of a hardware triangle (x, y, z in millimetres); the drawn mesh of parts has its own,
// richer MeshVertex.
using MeshPoint = std::array<float, 3>;
using MeshTriangle = std::array<MeshPoint, 3>;

// Foot, post and head: three 16-sector cylinders about Y, floor at y = 0; 192 triangles.
std::vector<MeshTriangle> leg_mesh(double height);

}  // namespace velk
