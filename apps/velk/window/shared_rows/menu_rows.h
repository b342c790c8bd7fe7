#pragma once
// The one drawer of menu rows, inside a menu or popup that is open: the menu bar's menus and the
// selection's context menus alike.
#include <optional>
#include <vector>

#include "app/any_intent.h"
#include "app/menu_rows.h"
#include "app/selection_actions.h"

namespace velk {

struct App;

// Draws the shown rows; a click on an enabled button queues its intents. The probe names a row
// by its label (English unless verbatim) within the submenus above it.
void draw_menu_entries(const std::vector<MenuEntry>& entries, Outbox& out);

// The selection's context menu; the action of the row chosen in this frame, if any.
std::optional<SelectionAction> draw_selection_menu(const App& app);

}  // namespace velk
