#pragma once
// The two 26-point icon toggles of the 3D area's and the front view's toolbars: doors and fronts
// shown, and doors and drawers opened. Their tips go to the status bar as every icon button's.
#include "app/any_intent.h"

namespace velk {

struct App;

void toggle_fronts_button(const App& app, Outbox& out);
void toggle_open_doors_button(const App& app, Outbox& out);

}  // namespace velk
