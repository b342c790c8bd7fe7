#pragma once
// The small mesh the window draws an adjustable leg with.
#include <array>
#include <vector>

namespace velk {

using MeshVertex = std::array<float, 3>;
using MeshTriangle = std::array<MeshVertex, 3>;

// Foot, post and head: three 16-sector cylinders about Y, floor at y = 0; 192 triangles.
std::vector<MeshTriangle> leg_mesh(double height);

}  // namespace velk
