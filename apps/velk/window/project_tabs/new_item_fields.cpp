/*
 * Lays out the New material and New edge banding boxes as tables of two columns, a fixed one for
 * labels and one for controls that takes the remaining width. Both functions edit the caller's
 * values in place and queue no command; adding the item is left to the caller. Their result is the
 * name field's keyboard state, which the caller keeps for its next frame.
 */
#include "velk/window/project_tabs/new_item_fields.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "app/formula/number_fields.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"
#include "velk/window/shared_rows/texture_choice_row.h"

namespace velk {

namespace {

const ImVec4 warning_colour{245 / 255.f, 158 / 255.f, 59 / 255.f, 1};
constexpr float field_width = 72;

// Starts a row and leaves the cursor in the second column, so the caller's next widget lands
// there. An empty label leaves the first cell blank, which puts the warning under the name field.
void label_cell(std::string_view english) {
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  if (!english.empty()) ui::field_label(english);
  ImGui::TableNextColumn();
}

// The name row and, while the name is taken, the warning under it; true while the field is active.
bool name_rows(const char* field_id, std::string& name, bool name_exists, std::string_view warning) {
  label_cell(msg("Name"));
  ImGui::SetNextItemWidth(-1);
  const std::string hidden = std::string("##") + field_id;
  const bool changed = ImGui::InputText(hidden.c_str(), &name);
  // Must directly follow the input, because ImGui's item queries refer to the last item submitted.
  const bool active = ImGui::IsItemActive();
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    probe->record({.path = probe->path_of(field_id), .rect = {min.x, min.y, max.x - min.x, max.y - min.y},
                   .changed = changed, .value = name});
  }
  if (name_exists) {
    label_cell({});
    const std::string text = translate(warning);
    ImGui::TextColored(warning_colour, "%s", text.c_str());
    // Recorded under the English text, so the path does not depend on the chosen language.
    ui::record_last_item(warning, true, false, "");
  }
  return active;
}

// The field writes into `value`, and the NumberField entry sets its range and unit: 150 typed as a
// material's thickness becomes 100.
void number_row(std::string_view label, const char* id, double& value, NumberField field) {
  label_cell(label);
  ImGui::SetNextItemWidth(ui::pt(field_width));
  ui::formula_field(id, value, number_field(field));
}

}  // namespace

bool new_material_fields(NewMaterialValues& v, bool name_exists, Outbox& out) {
  bool active = false;
  // EndTable may only be called when BeginTable returned true, hence the early return. False also
  // tells the caller that the name field has no keyboard.
  if (!ImGui::BeginTable("new_mat", 2)) return false;
  ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, ui::pt(ui::field_label_width));
  ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
  {
    ui::ProbeScope scope("new_mat");
    active = name_rows("new_material_name", v.name, name_exists, msg("already exists — enter another name"));
    number_row(msg("Thickness, mm"), "thickness", v.thickness, NumberField::NewMaterialThickness);
    number_row(msg("Sheet length, mm"), "sheet_length", v.sheet_length, NumberField::NewMaterialSheetLength);
    number_row(msg("Sheet width, mm"), "sheet_width", v.sheet_width, NumberField::NewMaterialSheetWidth);
    label_cell(msg("Texture"));
    texture_choice_row(v.texture, out);
    number_row(msg("Factor"), "factor", v.factor, NumberField::NewMaterialFactor);
  }
  ImGui::EndTable();
  return active;
}

bool new_edge_banding_fields(NewEdgeValues& v, bool name_exists) {
  bool active = false;
  if (!ImGui::BeginTable("new_edge", 2)) return false;
  ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, ui::pt(ui::field_label_width));
  ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
  {
    ui::ProbeScope scope("new_edge");
    // The flag was worked out before this frame's typing, so the warning follows a keystroke one
    // frame later.
    active = name_rows("new_edge_name", v.name, name_exists, msg("already exists — please enter another name"));
    number_row(msg("Thickness"), "thickness", v.thickness, NumberField::NewEdgeThickness);
    number_row(msg("Width"), "width", v.width, NumberField::NewEdgeWidth);
  }
  ImGui::EndTable();
  return active;
}

}  // namespace velk
