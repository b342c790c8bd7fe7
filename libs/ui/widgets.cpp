#include "ui/widgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <utility>

#include "ui/probe.h"
#include "ui/symbol_glyphs.h"

namespace velk::ui {

Rect last_item_rect() {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool button(const char* label, bool enabled, const char* tooltip) {
  if (!enabled) ImGui::BeginDisabled();
  const bool clicked = ImGui::Button(toolkit_text(label).c_str()) && enabled;
  if (!enabled) ImGui::EndDisabled();
  if (tooltip && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", tooltip);
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .enabled = enabled, .clicked = clicked,
                   .tooltip = tooltip ? tooltip : ""});
  }
  return clicked;
}

void record_last_item(std::string_view label, bool enabled, bool clicked, std::string tooltip) {
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .enabled = enabled, .clicked = clicked,
                   .tooltip = std::move(tooltip)});
  }
}

TextFieldEvent text_field(const char* label, std::string& text) {
  TextFieldEvent event;
  event.changed = ImGui::InputText(label, &text);
  event.committed = ImGui::IsItemDeactivatedAfterEdit();
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .changed = event.changed, .value = text,
                   .committed = event.committed ? std::optional(text) : std::nullopt});
  }
  return event;
}

}  // namespace velk::ui
