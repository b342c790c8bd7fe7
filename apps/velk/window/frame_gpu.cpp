/*
 * Keeps the lent renderer in one pointer. Each scope restores what it replaced, so nested scopes
 * must end innermost first.
 */
#include "velk/window/frame_gpu.h"

namespace velk {

namespace {
NoSceneRenderer no_gpu;
SceneRenderer* lent = nullptr;  // the interface thread's only
}  // namespace

SceneRenderer& frame_scene_renderer() { return lent ? *lent : no_gpu; }

FrameRendererScope::FrameRendererScope(SceneRenderer& renderer) : previous_(lent) { lent = &renderer; }

FrameRendererScope::~FrameRendererScope() { lent = previous_; }

}  // namespace velk
