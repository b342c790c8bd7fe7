#pragma once
// The GLSL 330 programs of the 3D view: the scene's faces and lines, and the grid drawn from a
// full-screen triangle. Depth is worked out from 0 (near) to 1 and mapped to OpenGL's clip range
// at the end, so the grid's written depth and the scene's agree.
#include <epoxy/gl.h>

#include <string>

#include "core/util/result.h"

namespace velk::gl {

struct ScenePrograms {
  GLuint faces = 0;           // lit by the headlight, faded by the face alpha factor
  GLuint pictured_faces = 0;  // the same times their material picture
  GLuint lines = 0;  // pulled slightly towards the viewer
  GLuint grid = 0;
};

// Compiled and linked, with the uniform blocks bound to points 0 (scene) and 1 (grid) and the
// picture sampler to unit 0 (read by the pictured faces only); the driver's log when one fails.
Result<ScenePrograms> make_scene_programs();
void delete_scene_programs(ScenePrograms& programs);

inline constexpr GLuint scene_block_binding = 0;
inline constexpr GLuint grid_block_binding = 1;

}  // namespace velk::gl
