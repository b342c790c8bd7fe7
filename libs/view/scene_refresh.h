#pragma once
// Bringing a view's mesh and scene up to date before it is drawn: the mesh only when the parts
// list changed, the scene only when one of its inputs differs from what it was last built from.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "view/view_state.h"

namespace velk {

// Rebuilds the mesh when the view has none or it came from another parts revision; the first mesh
// asks for a fit, and every new mesh for a new scene. True when it rebuilt.
bool refresh_view_mesh(ViewState& view, std::span<const BuiltPart> parts, std::uint64_t revision,
                       const std::vector<bool>& hidden, bool fronts_shown);
// The same from a shared parts list, which the view keeps: when it had a mesh of the same hidden
// flags and fronts setting, only the parts whose record changed are meshed again.
bool refresh_shared_view_mesh(ViewState& view, std::shared_ptr<const std::vector<BuiltPart>> parts, std::uint64_t revision,
                       const std::vector<bool>& hidden, bool fronts_shown);

// Builds the scene again unless the drag offset, the selection, the furniture, the pictures, the
// display mode, the opening, the room and the moldings are what it was built with and the mesh has
// not changed; where only some parts were meshed again in place, patches their shares instead and
// keeps the stretches for the GPU (`ViewState::scene_uploads`). The moved parts are the view's own
// list, else the selection. True when it rebuilt or patched.
bool refresh_view_scene(ViewState& view, std::span<const BuiltPart> parts, std::span<const std::size_t> selected,
                        Float3 drag_offset);

// The view's drawing inputs, without its mesh, scene, camera and interaction: what a worker is
// given to build the view's mesh and scene with the two functions above.
ViewState view_build_inputs(const ViewState& view);
// Moves the mesh and scene a worker built from `view_build_inputs`, with the inputs they came
// from, into the view; its camera and interaction stay. A view without a mesh before fits anew.
void take_built_view(ViewState& view, ViewState&& built);

// Lets go of the scene's vertex, index, line and hole lists once the GPU holds them: the counts,
// ranges, batches, bounds, pick triangles and the parts' places stay, and the next build writes
// the lists anew (a patch writes only its stretches).
void release_scene_lists(SceneMesh& scene);

// Lets go of the view's mesh and scene with the copies of their inputs: the next frame with parts
// builds them anew and fits the camera to them.
void release_view_scene(ViewState& view);

}  // namespace velk
