#pragma once
// The frame's drawing steps that later parts of the window fill in. Each reads the App and puts
// its intents into the outbox; for now they draw nothing, so that the frame's order is fixed.
#include "app/app.h"
#include "app/intent.h"

namespace velk {

// The data of the four views and the opening of doors and drawers.
void prepare_views(const App& app, Outbox& out);

}  // namespace velk
