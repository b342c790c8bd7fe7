#include "velk/window/project_tabs/tree_menus.h"

#include <imgui.h>

#include "app/block_menu.h"
#include "app/selection_menu.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {
void tree_menu_rows(const std::vector<SelectionMenuRow>& rows, std::optional<SelectionAction>& slot) {
  for (const SelectionMenuRow& row : rows) {
    if (!row.shown) continue;
    switch (row.kind) {
      case MenuRowKind::Separator: ImGui::Separator(); break;
      case MenuRowKind::Label: ImGui::TextDisabled("%s", row.label.c_str()); break;
      case MenuRowKind::Submenu:
        if (ImGui::BeginMenu(row.label.c_str(), row.enabled)) {
          ui::ProbeScope scope(row.label);
          tree_menu_rows(row.rows, slot);
          ImGui::EndMenu();
        }
        break;
      case MenuRowKind::Button: {
        const bool clicked = ImGui::MenuItem(row.label.c_str(), row.shortcut.empty() ? nullptr : row.shortcut.c_str(),
                                             false, row.enabled) && row.enabled;
        if (!row.hover.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
          ImGui::SetTooltip("%s", row.hover.c_str());
        ui::record_last_item(row.label, row.enabled, clicked, row.hover);
        if (clicked && row.action) slot = row.action;
        break;
      }
    }
  }
}
}  // namespace

void tree_selection_menu(const App& app, std::optional<SelectionAction>& slot) {
  tree_menu_rows(selection_menu_rows(app), slot);
}

void tree_block_menu(std::string_view label, std::uint32_t block, StructureActions& actions) {
  const std::string shown(block_menu_shown_name(label));
  ImGui::TextUnformatted(translate(msg("Group name")).c_str());
  if (auto name = ui::inline_text_edit(ui::id_source("block_name", block), shown)) actions.rename = StructureRename{block, *name};
  if (ui::button(translate(msg("Ungroup")).c_str())) {
    actions.ungroup = block;
    ImGui::CloseCurrentPopup();
  }
}

}  // namespace velk
