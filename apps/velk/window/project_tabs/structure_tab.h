#pragma once
// The Model structure tab: the active document as a tree of objects and parts, a header with
// Group, Ungroup and Show hidden. What its rows ask for leaves as one intent after drawing.
#include "app/any_intent.h"

namespace velk {

struct App;

void draw_structure_tab(const App& app, Outbox& out);

}  // namespace velk
