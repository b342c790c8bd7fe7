#pragma once
// The selection's context menu as menu rows: the views and the model-structure tree open it on the
// selection; a row's intent runs its action through `apply_selection_action`. The labels are
// translated here (a count goes into one of them), so the rows are verbatim.
#include <optional>
#include <string>
#include <vector>

#include "app/menu_rows.h"
#include "app/selection_actions.h"

namespace velk {

struct App;

// The six guide lines at the edges of the selection's box, the edge submenu of the window's menus.
std::vector<MenuEntry> edge_align_rows(bool enabled);

// "Nothing selected" alone without a target; else Delete, Group, Explode, the edge submenu, a
// separator, Select the same material and Clear selection. A read-only model disables the edits.
std::vector<MenuEntry> selection_menu_rows(const App& app);

}  // namespace velk
