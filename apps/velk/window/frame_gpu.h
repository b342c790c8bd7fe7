#pragma once
// The GPU the frame's views draw with. The frame loop owns the renderer (the App keeps no GPU
// objects) and lends it for the loop's life; outside it, as in the headless tests, the views get
// one that is not available.
#include "view/scene_renderer.h"

namespace velk {

SceneRenderer& frame_scene_renderer();

class FrameRendererScope {
 public:
  explicit FrameRendererScope(SceneRenderer& renderer);
  ~FrameRendererScope();
  FrameRendererScope(const FrameRendererScope&) = delete;
  FrameRendererScope& operator=(const FrameRendererScope&) = delete;

 private:
  SceneRenderer* previous_;
};

}  // namespace velk
