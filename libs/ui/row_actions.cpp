/*
 * Draws a card's "…" button and runs the caller's entries inside the menu it opens: a submenu when
 * the button itself sits in a menu, otherwise a popup. Either way the button reports itself to the
 * current probe, if there is one.
 */
#include "ui/row_actions.h"

#include <imgui.h>

#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"

namespace velk::ui {

void row_actions_button(const char* id, const std::function<void()>& entries, bool inside_menu) {
  // Opening and beginning the popup both happen under this id, so "row_actions" names a different
  // popup for each card.
  ImGui::PushID(id);
  const std::string hover = translate(msg("Delete, replace"));
  constexpr const char* label = "…";
  bool clicked = false;
  if (inside_menu) {
    const bool open = ImGui::BeginMenu(label);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hover.c_str());
    if (open) {
      entries();
      ImGui::EndMenu();
    }
  } else {
    clicked = ImGui::SmallButton(label);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hover.c_str());
    if (clicked) ImGui::OpenPopup("row_actions");
  }
  // Read before the popup below is drawn, while the button is still the last item.
  if (WidgetProbe* probe = current_probe()) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    probe->record({.path = probe->path_of(std::string(id) + "/" + label),
                   .rect = {min.x, min.y, max.x - min.x, max.y - min.y},
                   .clicked = clicked,
                   .tooltip = hover});
  }
  if (!inside_menu && ImGui::BeginPopup("row_actions")) {
    entries();
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

}  // namespace velk::ui
