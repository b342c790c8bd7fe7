#pragma once
// The GLSL 330 programs of the 3D view: the scene's faces, holes and lines, and the view's picture
// made of the scene's samples and the grid. Depth is worked out from 0 (near) to 1 and mapped to
// OpenGL's clip range at the end.
#include <epoxy/gl.h>

#include <string>

#include "core/util/result.h"

namespace velk::gl {

struct ScenePrograms {
  GLuint faces = 0;           // lit by the headlight, faded by the face alpha factor
  GLuint pictured_faces = 0;  // the same times their material picture
  GLuint lines = 0;  // pulled slightly towards the viewer
  // The scene's samples resolved from a full-screen triangle; the second lays the grid under them.
  GLuint picture = 0;
  GLuint gridded_picture = 0;
  // The same where the scene left every sample as the backdrop: nothing is read.
  GLuint backdrop = 0;
  GLuint gridded_backdrop = 0;
  GLuint holes = 0;  // prisms or caps made from the hole list, lit as the faces
};

// Compiled and linked, with the uniform blocks bound to points 0 (scene) and 1 (grid), the
// picture sampler to unit 0 (read by the pictured faces, and the scene's samples by the picture)
// and the holes' shapes set; the driver's log when one fails.
Result<ScenePrograms> make_scene_programs();
void delete_scene_programs(ScenePrograms& programs);

inline constexpr GLuint scene_block_binding = 0;
inline constexpr GLuint grid_block_binding = 1;
// The hole list's buffer texture; the material pictures take unit 0.
inline constexpr GLuint hole_texture_unit = 1;

}  // namespace velk::gl
