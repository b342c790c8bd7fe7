#pragma once
// The triangulated parts of one view, kept on the CPU for picking and as the scene build's input:
// faces, walls and edges of every visible part, the kind of every part, and the parts whose
// contour gives no face. Rebuilt only when the parts list changes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/geometry/part_mesh.h"
#include "core/parts/built_part.h"

namespace velk {

struct MeshFailureText {
  std::string part_name;
  std::string message;
  bool operator==(const MeshFailureText&) const = default;
};

struct ViewMesh {
  MeshScene geometry;               // vertices, triangles (three indices each), edges, failures
  std::vector<std::uint8_t> kinds;  // every part's kind (body 0, back 1, door 2, drawer 3), shown or not
  std::vector<MeshFailureText> failure_texts;
};

// A part is meshed when it has a placement frame, is not hidden (an index past `hidden` is not),
// and is a body or back part unless doors and fronts are shown.
ViewMesh build_view_mesh(std::span<const BuiltPart> parts, const std::vector<bool>& hidden, bool fronts_shown);

}  // namespace velk
