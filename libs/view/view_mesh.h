#pragma once
// The triangulated parts of one view, kept on the CPU for picking and as the scene build's input:
// faces, walls and edges of every visible part, the kind of every part, and the parts whose
// contour gives no face. Rebuilt only when the parts list changes, and then only for the parts
// whose record changed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/geometry/part_mesh.h"
#include "core/parts/built_part.h"
#include "view/view_threads.h"

namespace velk {

struct MeshFailureText {
  std::string part_name;
  std::string message;
  bool operator==(const MeshFailureText&) const = default;
};

// Where one part's share of each list of the mesh begins.
struct MeshStart {
  std::uint32_t vertex = 0, index = 0, line = 0, failure = 0;
  bool operator==(const MeshStart&) const = default;
};

struct ViewMesh {
  MeshScene geometry;               // vertices, triangles (three indices each), edges, failures
  std::vector<std::uint8_t> kinds;  // every part's kind (body 0, back 1, door 2, drawer 3), shown or not
  std::vector<MeshFailureText> failure_texts;
  // One a part and one past the last: each part's lists run from its start to the next one's.
  std::vector<MeshStart> starts;
};

// A part is meshed when it has a placement frame, is not hidden (an index past `hidden` is not),
// and is a body or back part unless doors and fronts are shown.
ViewMesh build_view_mesh(std::span<const BuiltPart> parts, const std::vector<bool>& hidden, bool fronts_shown);

// What an update of a mesh rewrote: the parts meshed again, in order; `whole` when every list was
// written anew (the number of parts changed, or a changed part's share changed size), else only
// those parts' shares were rewritten in place.
struct MeshUpdate {
  std::vector<std::size_t> changed;
  bool whole = false;
};

// Brings `mesh`, built from `before` with the same hidden flags and fronts setting, up to `parts`,
// meshing again only the parts whose record differs. The result equals a whole build.
MeshUpdate update_view_mesh(ViewMesh& mesh, std::span<const BuiltPart> before, std::span<const BuiltPart> parts,
                            const std::vector<bool>& hidden, bool fronts_shown);

}  // namespace velk
