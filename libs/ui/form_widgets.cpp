/*
 * Draws a form's fields, checkbox, link, labels and spinner straight through ImGui and reports
 * each to the current probe, if there is one. Nothing is kept between frames here: the caller owns
 * the texts and flags. Order matters inside the functions, since hover, edit state and rectangle
 * are asked of the last item ImGui drew; an item drawn before the report would be reported
 * instead.
 */
#include "ui/form_widgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cfloat>

#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/symbol_glyphs.h"
#include "ui/text_fit.h"
#include "ui/tooltip.h"

namespace velk::ui {

namespace {
// ImGui shows nothing from "##" on but still makes the id from it: "width" becomes "##width", a
// field without visible text that differs from its neighbours.
std::string hidden_label(std::string_view name) { return "##" + std::string(name); }

// Holds for the next item only, so it comes right before the field. Zero leaves the layout's width
// alone; ImGui takes the tiny negative number as "up to the right edge".
void set_width(float width) {
  if (width != 0) ImGui::SetNextItemWidth(width < 0 ? -FLT_MIN : pt(width));
}

// `committed` is true only in the frame the field stops being active after an edit, so leaving it
// untouched commits nothing.
TextFieldEvent report_field(std::string_view name, const std::string& text, bool changed, const char* hint) {
  TextFieldEvent event{.changed = changed, .committed = ImGui::IsItemDeactivatedAfterEdit()};
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(name), .rect = last_item_rect(), .changed = event.changed, .value = text,
                   .committed = event.committed ? std::optional(text) : std::nullopt, .hint = hint});
  }
  return event;
}

const ImVec4 error_colour{220 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};
}  // namespace

TextFieldEvent hinted_field(std::string_view name, std::string& text, const char* hint, float width) {
  set_width(width);
  const bool changed = ImGui::InputTextWithHint(hidden_label(name).c_str(), hint, &text);
  return report_field(name, text, changed, hint);
}

TextFieldEvent masked_field(std::string_view name, std::string& text, float width, const char* hint) {
  set_width(width);
  const bool changed = ImGui::InputTextWithHint(hidden_label(name).c_str(), hint, &text, ImGuiInputTextFlags_Password);
  return report_field(name, text, changed, hint);
}

bool checkbox(const char* label, bool& value) {
  const bool changed = ImGui::Checkbox(label, &value);
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .clicked = changed, .changed = changed,
                   .value = value ? "true" : "false"});
  }
  return changed;
}

bool link(const char* label) {
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
  ImGui::TextUnformatted(label, label + shown_label(label).size());
  ImGui::PopStyleColor();
  const bool hovered = ImGui::IsItemHovered();
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  // Plain text has no button behaviour in ImGui, so the click is put together from hover and mouse
  // button, and counts at the press, not the release.
  const bool clicked = hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  if (WidgetProbe* probe = current_probe())
    probe->record({.path = probe->path_of(label), .rect = last_item_rect(), .clicked = clicked});
  return clicked;
}

void label(std::string_view name, std::string_view text, LabelStyle style, bool wrap) {
  // Dimmed and Error each push one colour and the single pop below counts on that; a further style
  // has to push one too.
  if (style == LabelStyle::Dimmed) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  if (style == LabelStyle::Error) ImGui::PushStyleColor(ImGuiCol_Text, error_colour);
  if (wrap) ImGui::PushTextWrapPos(0);
  const std::string shown = toolkit_text(text);
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  if (wrap) ImGui::PopTextWrapPos();
  if (style != LabelStyle::Plain) ImGui::PopStyleColor();
  if (WidgetProbe* probe = current_probe())
    probe->record({.path = probe->path_of(name), .rect = last_item_rect(), .value = std::string(text)});
}

void fitted_label(std::string_view name, std::string_view text, float width) {
  if (width <= 0) width = ImGui::GetContentRegionAvail().x;
  const std::string whole = toolkit_text(text);
  const std::string shown = fit_text_to_width(whole, width, [](std::string_view s) {
    return ImGui::CalcTextSize(s.data(), s.data() + s.size()).x;
  });
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  const bool cut = shown != whole;
  if (cut) delayed_tooltip(whole.c_str());
  if (WidgetProbe* probe = current_probe())
    probe->record({.path = probe->path_of(name), .rect = last_item_rect(), .value = cut ? shown : std::string(text),
                    .tooltip = cut ? std::string(text) : ""});
}

void spinner(std::string_view name) {
  const float size = ImGui::GetTextLineHeight();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({size, size});
  // At a size of 20 the radius is 8 and the stroke 2.4, so the arc reaches 9.2 from the centre,
  // inside the square's 10.
  const float radius = size * 0.4f;
  const ImVec2 centre{at.x + size / 2, at.y + size / 2};
  // In radians: 6 a second make a turn in about 1.05 s, and the arc of 4.5 spans about 258°.
  const float start = static_cast<float>(ImGui::GetTime() * 6.0);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PathArcTo(centre, radius, start, start + 4.5f, 24);
  draw->PathStroke(ImGui::GetColorU32(ImGuiCol_Text), 0, size * 0.12f);
  if (WidgetProbe* probe = current_probe()) probe->record({.path = probe->path_of(name), .rect = last_item_rect()});
}

}  // namespace velk::ui
