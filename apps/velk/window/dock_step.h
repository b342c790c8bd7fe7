#pragma once
// The dock in the window's central area: the App's layout drawn with the window's look and tabs,
// and the user's changes to it as intents.
#include "app/any_intent.h"
#include "view/scene_renderer.h"

namespace velk {

struct App;

// Draws the layout into the current window's free area; each action the user made becomes one
// `intent::Dock`, applied after drawing. The views' tabs draw with the renderer.
void show_dock_area(const App& app, SceneRenderer& renderer, Outbox& out);

}  // namespace velk
