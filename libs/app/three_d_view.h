#pragma once
// The 3D views' inputs taken from the active document each frame (the material pictures, the
// room, the moldings, the guides, the hardware, the opening doors, the hidden parts, the selection
// and the parts an object drag carries), and their meshes and scenes brought up to date before
// they are drawn: the main view always, the three fixed windows while the four views show.
#include <cstdint>
#include <vector>

#include "core/model/project.h"
#include "view/scene_mesh.h"
#include "view/view_state.h"

namespace velk {

struct App;

// One picture per material that has one, in the project's order: the material as the parts carry
// it, the file, and its tile size (1000 × 1000 mm when it has none).
std::vector<MaterialTexture> material_textures(const Project& project);

// The hidden part keys of the document as flags by part index; empty when nothing is hidden.
std::vector<bool> hidden_part_flags(const App& app);

void refresh_three_d_view(App& app);
// A view's scene is being built on a worker (view_builds.h).
bool view_builds_pending(const App& app);
// Lets go of every view's mesh and scene and of what the views were given of the hardware and
// the opening fronts, as when the last document closes.
void release_view_scenes(App& app);

// The view of a window of the four-view layout: 0 "Front", 1 "Left", 2 "Top", 3 the 3D view.
ViewState& view_of_window(App& app, std::uint8_t window);
// The 3D view and the windows "Front", "Left" and "Top" fit the model when next drawn.
void fit_all_views(App& app);
const ViewState& view_of_window(const App& app, std::uint8_t window);

}  // namespace velk
