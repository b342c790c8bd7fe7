#pragma once
// Bringing a built scene up to date after an edit by rewriting only the shares of the parts the
// edit changed, and the stretches of its lists so rewritten, which the GPU lays over its copy.
#include <cstdint>
#include <span>
#include <vector>

#include "view/scene_mesh.h"

namespace velk {

enum class SceneList : std::uint8_t { Vertices, Indices, Lines, Holes };

// A run of one of the scene's lists written anew from `first` on.
struct SceneStretch {
  SceneList list = SceneList::Vertices;
  std::uint32_t first = 0;
  std::vector<SceneVertex> vertices;   // of the vertex and line lists
  std::vector<std::uint32_t> indices;  // of the index list
  std::vector<HoleRecord> holes;       // of the hole list
  bool operator==(const SceneStretch&) const = default;
};

// What the GPU lays over its copy of a view's scene to bring it up to the scene of `revision`: the
// stretches written since the scene of revision `base`, in order. Each stretch sets its run to
// what it holds, so a copy of any revision in between takes them all as well. A scene of another
// revision (built whole since) is uploaded whole.
struct SceneUploads {
  std::uint64_t base = 0, revision = 0;
  std::vector<SceneStretch> stretches;
};

// Whether the scene holds its vertex, index, line and hole lists whole (they go once the GPU has them).
bool scene_lists_held(const SceneMesh& scene);

// Brings `scene`, built from the same inputs but for the parts `changed` (whose mesh shares kept
// their sizes), up to `in` by writing only those parts' faces, edges, axes and holes, and the
// world axes when the bounds moved; appends the stretches written to `written` and lays them over
// the scene's lists while it holds them. The result equals a whole build. False, with nothing
// written, where the change moves other parts' shares (a part gains or loses a placement or a
// hole, a hole changes its width) or the triangles are sorted by picture: build it whole then.
bool patch_scene_mesh(const SceneInputs& in, std::span<const std::size_t> changed, SceneMesh& scene,
                      std::vector<SceneStretch>& written);

// Lays the stretches, in order, over the scene's lists of the sizes they were written for.
void lay_stretches(std::span<const SceneStretch> stretches, SceneMesh& scene);

// The bytes the scene's four lists take whole.
std::size_t scene_list_bytes(const SceneMesh& scene);
// The bytes the stretches carry.
std::size_t stretch_bytes(std::span<const SceneStretch> stretches);

}  // namespace velk
