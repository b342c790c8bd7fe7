/*
 * Wraps ImGui buttons and text fields so that each drawn widget is also reported to the current
 * probe, if there is one. A widget is drawn first, then its state and rectangle are read back from
 * ImGui's last item, so nothing else may be submitted in between. button_width and
 * same_line_if_room are used together before a button to choose its row.
 */
#include "ui/widgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <utility>

#include "ui/probe.h"
#include "ui/symbol_glyphs.h"
#include "ui/text_fit.h"

namespace velk::ui {

// ImGui gives two corners, the result a corner and a size: (10, 20) to (110, 44) becomes x 10, y
// 20, w 100, h 24.
Rect last_item_rect() {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool button(const char* label, bool enabled, const char* tooltip) {
  if (!enabled) ImGui::BeginDisabled();
  const bool clicked = ImGui::Button(toolkit_text(label).c_str()) && enabled;
  if (!enabled) ImGui::EndDisabled();
  // Without AllowWhenDisabled, ImGui reports a disabled item as not hovered, and its tooltip would
  // not show.
  if (tooltip && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", tooltip);
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .enabled = enabled, .clicked = clicked,
                   .tooltip = tooltip ? tooltip : ""});
  }
  return clicked;
}

float button_width(std::string_view label) {
  const std::string shown = toolkit_text(shown_label(label));
  return ImGui::CalcTextSize(shown.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
}

void same_line_if_room(float width) {
  // SameLine moves the cursor beside the last item first, so the room measured is what is left
  // there; NewLine then gives that place up.
  ImGui::SameLine();
  if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
}

bool fitted_button(const char* label, bool enabled, const char* tooltip) {
  const std::string_view whole_label(label);
  const std::string_view text = shown_label(whole_label);
  // The text has to fit inside the frame padding: 100 available with a padding of 4 leaves 92. The
  // floor of 1 below keeps the width positive in a very narrow column.
  const float room = ImGui::GetContentRegionAvail().x - 2 * ImGui::GetStyle().FramePadding.x;
  const std::string shown = fit_text_to_width(toolkit_text(text), std::max(room, 1.f), [](std::string_view s) {
    return ImGui::CalcTextSize(s.data(), s.data() + s.size()).x;
  });
  if (shown == toolkit_text(text)) return button(label, enabled, tooltip);
  // Cut: the same id, the shorter text, the whole label first in the hover text.
  std::string hover(text);
  if (tooltip && *tooltip) hover += std::string("\n") + tooltip;
  if (!enabled) ImGui::BeginDisabled();
  // ImGui takes the id from "###" onwards, so it stays the same while the cut moves with the
  // column's width. A changing id would lose a press that is under way.
  const std::string id = shown + "###" + std::string(whole_label);
  const bool clicked = ImGui::Button(id.c_str()) && enabled;
  if (!enabled) ImGui::EndDisabled();
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", hover.c_str());
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .enabled = enabled, .clicked = clicked,
                   .value = shown, .tooltip = hover});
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
  // Refers to the last item, so it must directly follow InputText. Leaving the field without an
  // edit does not count.
  event.committed = ImGui::IsItemDeactivatedAfterEdit();
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .changed = event.changed, .value = text,
                   .committed = event.committed ? std::optional(text) : std::nullopt});
  }
  return event;
}

}  // namespace velk::ui
