/*
 * Draws the two menu bodies and leaves each choice in the caller's slot, changing no project data
 * itself.
 */
#include "velk/window/views/context_menus.h"

#include <imgui.h>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/widgets.h"
#include "velk/window/shared_rows/menu_rows.h"

namespace velk {

void selection_context_menu(const App& app, std::optional<SelectionAction>& slot) {
  if (std::optional<SelectionAction> chosen = draw_selection_menu(app)) slot = chosen;
}

void block_context_menu(std::string_view block_name, std::uint32_t block_id, std::optional<std::string>& name_edit,
                        BlockMenuRequests& requests) {
  const std::string shown(block_menu_shown_name(block_name));
  // Filled only when empty, so typed text survives from frame to frame.
  if (!name_edit) name_edit = shown;
  ImGui::TextUnformatted(translate(msg("Group name")).c_str());
  const std::string field_id = fmt::format("##block_name{}", block_id);
  // The comparison is with the shown name: for "Block: Kitchen" the field holds "Kitchen", and
  // Enter on that unchanged text requests nothing.
  if (ui::text_field(field_id.c_str(), *name_edit).committed && *name_edit != shown)
    requests.rename = BlockRename{block_id, *name_edit};
  if (ui::button(translate(msg("Ungroup")).c_str())) {
    requests.ungroup = block_id;
    ImGui::CloseCurrentPopup();
  }
}

}  // namespace velk
