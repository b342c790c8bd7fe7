/*
 * Text widgets for the editors, drawn with ImGui and, apart from `section_title`, reported to the
 * current probe with their rectangle and value. Each one draws its item first and then calls
 * `record` with `item_rect`, which reads the last ImGui item, so no other item may come between
 * the two.
 */
#include <imgui.h>

#include "app/editors/part_inspector_rows.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "velk/window/editors/panel_editors.h"

namespace velk {

namespace {

constexpr float box_margin_x = 6, box_margin_y = 2, box_rounding = 3;
constexpr float inspector_field_width = 72;

// With no current probe this does nothing, so the widgets call it without a check of their own.
void record(std::string_view key, const ui::Rect& rect, bool clicked, std::optional<std::string> value) {
  ui::WidgetProbe* probe = ui::current_probe();
  if (!probe) return;
  probe->record({.path = probe->path_of(key), .rect = rect, .clicked = clicked, .value = std::move(value)});
}

// Turns two corners into origin and size: corners (10, 20) and (110, 38) give {10, 20, 100, 18}.
ui::Rect item_rect() {
  const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void section_title(const std::string& text) { ImGui::TextUnformatted(text.c_str()); }

// The key is the English text and the value the translated one, so the recorded path does not
// change with the language.
void weak_hint(std::string_view english) {
  const std::string text = translate(english);
  ImGui::PushTextWrapPos(0);
  ImGui::TextDisabled("%s", text.c_str());
  ImGui::PopTextWrapPos();
  record(english, item_rect(), false, text);
}

void value_box(std::string_view key, const std::string& text) {
  const ImVec2 size = ImGui::CalcTextSize(text.c_str());
  // Read before Dummy, which moves the cursor on. Dummy reserves the space and stays the last
  // item, because draw list calls add none. With `ui::pt` at one to one, a text of 50 by 14 gets a
  // box of 62 by 18.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 outer{size.x + 2 * ui::pt(box_margin_x), size.y + 2 * ui::pt(box_margin_y)};
  ImGui::Dummy(outer);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 end{at.x + outer.x, at.y + outer.y};
  draw->AddRectFilled(at, end, ImGui::GetColorU32(ImGuiCol_FrameBg), ui::pt(box_rounding));
  draw->AddRect(at, end, ImGui::GetColorU32(ImGuiCol_Border), ui::pt(box_rounding), 0, ui::pt(1));
  draw->AddText({at.x + ui::pt(box_margin_x), at.y + ui::pt(box_margin_y)}, ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
  record(key, item_rect(), false, text);
}

void plain_label(std::string_view key, const std::string& text) {
  ImGui::TextUnformatted(text.c_str());
  record(key, item_rect(), false, text);
}

void problem_label(const std::string& text) {
  ImGui::PushTextWrapPos(0);
  ImGui::TextColored(ImVec4(200 / 255.0F, 40 / 255.0F, 40 / 255.0F, 1), "%s", text.c_str());
  ImGui::PopTextWrapPos();
  record(text, item_rect(), false, text);
}

bool selectable_label(const char* text, bool selected) {
  // The `true` leaves anything after "##" out of the measured width, as Selectable does not show
  // it either.
  const ImVec2 size = ImGui::CalcTextSize(text, nullptr, true);
  const bool clicked = ImGui::Selectable(text, selected, 0, size);
  // The value is the state passed in, so on the frame of a click it is still the one from before.
  record(text, item_rect(), clicked, selected ? "on" : "off");
  return clicked;
}

void part_inspector(const BuiltPart& part) {
  ImGui::PushID("part_info");
  ui::ProbeScope scope("part_info");
  ImGui::PushItemWidth(ui::pt(inspector_field_width));
  for (const InspectorRow& row : part_inspector_rows(part)) {
    ui::field_label(row.label);
    ImGui::SameLine();
    std::string key(row.label);
    // A label `Width` has its value recorded under `Width=`.
    key += "=";
    value_box(key, row.value);
  }
  ImGui::PopItemWidth();
  ImGui::PopID();
}

}  // namespace velk
