#pragma once
// The 3D view's inputs taken from the active document each frame (the material pictures, the
// room, the moldings, the hidden parts and the selection), and its mesh and scene brought up to
// date before it is drawn.
#include <vector>

#include "app/app.h"
#include "core/model/project.h"
#include "view/scene_mesh.h"

namespace velk {

// One picture per material that has one, in the project's order: the material as the parts carry
// it, the file, and its tile size (1000 × 1000 mm when it has none).
std::vector<MaterialTexture> material_textures(const Project& project);

void refresh_three_d_view(App& app);

}  // namespace velk
