#pragma once
// The geometry's meshes and pictures fed from built parts.
#include <cstdint>
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/geometry/part_mesh.h"
#include "core/geometry/pictures.h"

namespace velk {

// Appends the part's mesh; a part without a placement frame is not meshed and adds nothing.
void mesh_part(const BuiltPart& part, std::uint32_t index, MeshScene& scene);

// The parts' world boxes and kinds, one per part, for the pictures.
std::vector<PartBox> part_boxes(std::span<const BuiltPart> parts);

}  // namespace velk
