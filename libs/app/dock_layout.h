#pragma once
// The window's dock layout changes: the user's actions from the dock area under the tabs'
// permissions, and the tabs the start-up asked to show.
#include "dock/window_tabs.h"

namespace velk {

struct App;

// Applies the user's action to the App's layout; a refusal leaves it as it was and shows
// "Layout: {}" with the refusal's name in the status line.
void apply_dock_action(App& app, const AppDockAction& action);

// Focuses the tabs asked for in `dock_focus`, in order, and forgets them. These are the
// application's own requests, so the tabs' permissions do not apply.
void apply_dock_focus(App& app);

}  // namespace velk
