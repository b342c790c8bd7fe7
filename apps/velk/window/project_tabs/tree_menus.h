#pragma once
// The two context menus of the structure tree, drawn inside an open popup: the selection's menu
// (a part row's) and a block header's (its name edited in place, Ungroup).
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/model_tree_actions.h"

namespace velk {

struct App;

// The selection menu's rows; a chosen row's action goes into the slot.
void tree_selection_menu(const App& app, std::optional<SelectionAction>& slot);

// "Group name" with the block's name (the label without "Block: "): a finished edit with a changed
// text becomes the rename request; "Ungroup" the ungroup request, and the menu closes.
void tree_block_menu(std::string_view label, std::uint32_t block, StructureActions& actions);

}  // namespace velk
