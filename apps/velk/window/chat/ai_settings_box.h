#pragma once
// The assistant settings box: provider, model, VELK cloud, key, server and effort in a grid, then
// "Get a key" and the model-list button. It edits a copy of the settings and sends it as one intent.
#include "app/any_intent.h"

namespace velk {

void show_ai_settings(const App& app, Outbox& out);

}  // namespace velk
