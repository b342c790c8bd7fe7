/*
 * Draws the contents of the tree's two popups, which the caller has already begun and will end,
 * and writes each choice into the caller's request slots.
 */
#include "velk/window/project_tabs/tree_menus.h"

#include <imgui.h>

#include "app/block_menu.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/widgets.h"
#include "velk/window/shared_rows/menu_rows.h"

namespace velk {

void tree_selection_menu(const App& app, std::optional<SelectionAction>& slot) {
  // Written only on a choice, so a frame without one keeps what the slot held.
  if (std::optional<SelectionAction> chosen = draw_selection_menu(app)) slot = chosen;
}

void tree_block_menu(std::string_view label, std::uint32_t block, StructureActions& actions) {
  const std::string shown(block_menu_shown_name(label));
  ImGui::TextUnformatted(translate(msg("Group name")).c_str());
  if (auto name = ui::inline_text_edit(ui::id_source("block_name", block), shown)) actions.rename = StructureRename{block, *name};
  if (ui::button(translate(msg("Ungroup")).c_str())) {
    actions.ungroup = block;
    // Ungroup closes the popup; a rename leaves it open.
    ImGui::CloseCurrentPopup();
  }
}

}  // namespace velk
