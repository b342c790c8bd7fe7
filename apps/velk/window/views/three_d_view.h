#pragma once
// One 3D view drawn over a rectangle: the pointer's facts of the frame handed to the view's frame
// step, the scene rendered by the GPU into the view's own targets and shown as an image, the
// overlays painted on top, and the step's state and event sent back as one intent. Without a
// usable GPU, one line says so and the rest of the window goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"
#include "app/selection_actions.h"
#include "view/scene_renderer.h"

namespace velk {

struct App;

// "3D is unavailable: the window started without a GPU (OpenGL)." in the window's language.
std::string three_d_unavailable_text();

// What every window of a frame is given alike: the hidden parts and the selected ones.
struct ThreeDFrameSets {
  std::vector<bool> hidden;
  std::vector<std::size_t> selected;
};
ThreeDFrameSets three_d_frame_sets(const App& app);

// The view of window `window` (0 "Front", 1 "Left", 2 "Top", 3 the 3D view) over the rectangle;
// an action chosen in its selection menu goes into the slot.
void draw_three_d_window(const App& app, const ThreeDFrameSets& sets, std::uint8_t window, float x, float y, float width,
                         float height, SceneRenderer& gpu, Outbox& out, std::optional<SelectionAction>& chosen);

// The 3D view alone, filling the rest of the current window.
void draw_three_d_view(const App& app, SceneRenderer& gpu, Outbox& out);

// Lets the GPU go of the buffers and targets of every view that has no scene (after the last
// document closed), and each view go of its scene's lists once the GPU holds them, so that a
// scene is kept once.
void release_idle_views(App& app, SceneRenderer& gpu);

}  // namespace velk
