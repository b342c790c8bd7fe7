#include "velk/window/views/context_menus.h"

#include <imgui.h>

#include <fmt/format.h>

#include "app/selection_menu.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {
void record_menu_row(const SelectionMenuRow& row, bool clicked) {
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    probe->record({.path = probe->path_of(row.label), .rect = {min.x, min.y, max.x - min.x, max.y - min.y},
                   .enabled = row.enabled, .clicked = clicked, .tooltip = row.hover});
  }
}

void draw_menu_rows(const std::vector<SelectionMenuRow>& rows, std::optional<SelectionAction>& slot) {
  for (const SelectionMenuRow& row : rows) {
    if (!row.shown) continue;
    switch (row.kind) {
      case MenuRowKind::Separator: ImGui::Separator(); break;
      case MenuRowKind::Label: ImGui::TextDisabled("%s", row.label.c_str()); break;
      case MenuRowKind::Submenu:
        if (ImGui::BeginMenu(row.label.c_str(), row.enabled)) {
          ui::ProbeScope scope(row.label);
          draw_menu_rows(row.rows, slot);
          ImGui::EndMenu();
        }
        break;
      case MenuRowKind::Button: {
        const bool clicked = ImGui::MenuItem(row.label.c_str(), row.shortcut.empty() ? nullptr : row.shortcut.c_str(),
                                             false, row.enabled) && row.enabled;
        if (!row.hover.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
          ImGui::SetTooltip("%s", row.hover.c_str());
        record_menu_row(row, clicked);
        if (clicked && row.action) slot = row.action;
        break;
      }
    }
  }
}
}  // namespace

void selection_context_menu(const App& app, std::optional<SelectionAction>& slot) {
  draw_menu_rows(selection_menu_rows(app), slot);
}

void block_context_menu(std::string_view block_name, std::uint32_t block_id, std::optional<std::string>& name_edit,
                        BlockMenuRequests& requests) {
  const std::string shown(block_menu_shown_name(block_name));
  if (!name_edit) name_edit = shown;
  ImGui::TextUnformatted(translate(msg("Group name")).c_str());
  const std::string field_id = fmt::format("##block_name{}", block_id);
  if (ui::text_field(field_id.c_str(), *name_edit).committed && *name_edit != shown)
    requests.rename = BlockRename{block_id, *name_edit};
  if (ui::button(translate(msg("Ungroup")).c_str())) {
    requests.ungroup = block_id;
    ImGui::CloseCurrentPopup();
  }
}

}  // namespace velk
