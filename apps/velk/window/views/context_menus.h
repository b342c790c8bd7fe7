#pragma once
// The bodies of two context menus, drawn inside an open popup: the selection's (the views and the
// tree's part rows) and a block row's (its name edited in place, Ungroup). They fill their
// caller's slots; the caller runs what they hold after drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/block_menu.h"
#include "app/selection_actions.h"

namespace velk {

struct App;

// The selection menu's rows; a chosen row's action goes into the slot, which otherwise keeps
// what it held.
void selection_context_menu(const App& app, std::optional<SelectionAction>& slot);

// The block's name field (a changed name, as typed, becomes the rename request; the menu stays
// open) and Ungroup (the ungroup request; the menu closes). `name_edit` is the field's text while
// the menu is open, empty to start from the block's name.
void block_context_menu(std::string_view block_name, std::uint32_t block_id, std::optional<std::string>& name_edit,
                        BlockMenuRequests& requests);

}  // namespace velk
