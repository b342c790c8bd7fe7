#pragma once
// The dock in the window's central area: the App's layout drawn with the window's look and tabs,
// and the user's changes to it as intents.
#include "app/app.h"
#include "app/intent.h"

namespace velk {

// Draws the layout into the current window's free area; each action the user made becomes one
// `intent::Dock`, applied after drawing.
void show_dock_area(const App& app, Outbox& out);

}  // namespace velk
