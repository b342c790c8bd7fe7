#pragma once
// The front view drawn into the current toolkit window: its toolbar row, then the view over the
// rest of the area, with its context menu. Reads the App and writes intents.
#include "app/any_intent.h"

namespace velk {

struct App;

void draw_front_view(const App& app, Outbox& out);

// The row above the drawing: the doors-and-fronts and open-doors toggles.
void front_view_toolbar(const App& app, Outbox& out);

}  // namespace velk
