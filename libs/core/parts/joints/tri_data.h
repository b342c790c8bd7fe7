#pragma once
// The triangles of a Bazis hardware model's "TriData" blob, in the model's own coordinates.
#include <cstdint>
#include <span>
#include <vector>

#include "core/parts/joints/leg_mesh.h"
#include "core/util/result.h"

namespace velk {

// Meshes one after the other, each placed by its own matrix; only the corner positions are kept.
// A truncated blob is an error that keeps nothing.
Result<std::vector<MeshTriangle>> read_tri_data(std::span<const std::uint8_t> bytes);

}  // namespace velk
