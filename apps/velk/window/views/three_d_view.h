#pragma once
// The 3D view drawn into the area it is given: the scene rendered by the GPU into the view's own
// targets and shown as an image that fills the area, with the camera the frame drew with sent
// back as an intent. Without a usable GPU, one line says so and the rest of the window goes on.
#include <string>

#include "app/app.h"
#include "app/intent.h"
#include "view/scene_renderer.h"

namespace velk {

// "3D is unavailable: the window started without a GPU (OpenGL)." in the window's language.
std::string three_d_unavailable_text();

void draw_three_d_view(const App& app, SceneRenderer& gpu, Outbox& out);

}  // namespace velk
