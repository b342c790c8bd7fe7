#pragma once
// The Properties tab: the editor of the selected cabinet or corner unit. Its edits leave as
// design commands in the outbox, in the order the editor queued them.
#include "app/app.h"
#include "app/intent.h"

namespace velk {

void draw_properties_tab(const App& app, Outbox& out);

}  // namespace velk
