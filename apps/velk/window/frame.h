#pragma once
// One frame of the window in its fixed order: the App's logic, then the drawing steps, each
// followed by the intents it asked for, then the screenshot step and the demo drive.
#include <functional>
#include <vector>

#include "app/any_intent.h"
#include "velk/window/demo.h"
#include "velk/window/textures.h"
#include "velk/window/window_commands.h"
#include "view/scene_renderer.h"

namespace velk {

struct App;

// What a frame did, for tests: the intents applied, in order.
struct FrameReport {
  std::vector<Intent> applied;
};

// What the frame loop owns and gives each frame (the App keeps no GPU objects and no threads of
// the texture library): the views' renderer, one that is not available when there is no GPU, as
// in the headless tests; the texture library with its scan and thumbnails.
struct FrameResources {
  SceneRenderer& renderer;
  TextureState& textures;
};

// Inside the toolkit's frame (between its begin and end). `start_writer` runs a recorded frame's
// writer.
FrameReport run_frame(App& app, WindowCommands& window, const FrameResources& resources,
                      const std::function<void(FrameJob)>& start_writer = start_frame_writer);

}  // namespace velk
