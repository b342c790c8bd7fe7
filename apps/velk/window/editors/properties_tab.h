#pragma once
// The Properties tab: a title for the selection, the selected part's inspector and the editor of
// its object (cabinet, corner unit, countertop or free panel), or the focused hardware model. Its
// edits leave as design commands in the outbox, in the order the editors queued them; changed
// tool settings go first, so the commands see them.
#include "app/any_intent.h"

namespace velk {

struct App;

void draw_properties_tab(const App& app, Outbox& out);

}  // namespace velk
