#pragma once
// The selection's context menu as rows of data, which the menu drawer draws: the views and the
// model-structure tree open it on the selection, and the chosen row's action goes to
// `apply_selection_action`.
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/selection_actions.h"

namespace velk {

enum class MenuRowKind : std::uint8_t { Button, Label, Separator, Submenu };

struct SelectionMenuRow {
  MenuRowKind kind = MenuRowKind::Button;
  std::string label;     // translated
  std::string shortcut;  // drawn at the right
  std::string hover;     // translated; empty for none
  bool enabled = true;
  bool shown = true;
  std::optional<SelectionAction> action;  // what choosing the row does
  std::vector<SelectionMenuRow> rows;     // a submenu's own rows
  bool operator==(const SelectionMenuRow&) const = default;
};

// The six guide lines at the edges of the selection's box, the edge submenu of the window's menus.
std::vector<SelectionMenuRow> edge_align_rows(bool enabled);

// "Nothing selected" alone without a target; else Delete, Group, Explode, the edge submenu, a
// separator, Select the same material and Clear selection. A read-only model disables the edits.
std::vector<SelectionMenuRow> selection_menu_rows(const App& app);

}  // namespace velk
