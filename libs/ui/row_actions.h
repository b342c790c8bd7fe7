#pragma once
// The small "…" button of a material or edge-banding card that opens the card's actions.
#include <functional>

namespace velk::ui {

// Draws the button (a submenu entry when `inside_menu`), hover text "Delete, replace"; while its
// menu is open, `entries` draws the card's actions into it. The id keeps the cards apart.
void row_actions_button(const char* id, const std::function<void()>& entries, bool inside_menu = false);

}  // namespace velk::ui
