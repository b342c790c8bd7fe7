/*
 * Passes layout changes to the dock and reports a refusal in the status text.
 */
#include "app/dock_layout.h"

#include <fmt/format.h>

#include "app/app.h"
#include "core/i18n/message.h"

namespace velk {

void apply_dock_action(App& app, const AppDockAction& action) {
  if (const DockStatus status = dock_apply_from_ui(app.dock, action); !status)
    app.status_text = fmt::format(msg("Layout: {}"), dock_error_name(status.error()));
}

void apply_dock_focus(App& app) {
  for (const AppTab tab : app.dock_focus) {
    // A refused tab does not stop those after it; the last refusal is the one shown.
    if (const DockStatus status = dock_apply_from_app(app.dock, AppDockAction{DockFocus<TabId>{tab_id(tab)}}); !status)
      app.status_text = fmt::format(msg("Layout: {}"), dock_error_name(status.error()));
  }
  // Cleared even after a refusal, so no request is repeated.
  app.dock_focus.clear();
}

}  // namespace velk
