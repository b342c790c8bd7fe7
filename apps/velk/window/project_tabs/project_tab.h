#pragma once
// The Project tab: the project's name, the running totals, the material and edge-banding cards,
// the boxes for a new material or edge banding and the quote's prices. Its edits leave as one
// intent carrying the new-item values and the queued design commands.
#include "app/any_intent.h"

namespace velk {

struct App;

void draw_project_tab(const App& app, Outbox& out);

}  // namespace velk
