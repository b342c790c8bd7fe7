/*
 * Draws the tools for a free panel's edges and contour: the banding settings, the choice of
 * operation, the size, the contour itself and the list of grooves. Settings are written straight
 * into `tools`, while changes to the panel become edits in `pending`. The rows for settings are
 * drawn before the buttons and the canvas, so a click there uses the settings as they stand in
 * that same frame.
 */
#include <imgui.h>

#include <array>

#include "app/editor_names.h"
#include "app/editors/panel_edge_tools.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "app/formula/number_fields.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"
#include "velk/window/editors/list_rows.h"
#include "velk/window/editors/panel_editors.h"

namespace velk {

namespace {

constexpr float canvas_height = 260;

struct OperationLabel {
  ContourOperation operation;
  std::string_view label;
};
// The order here is the order of the buttons on screen, and the index also becomes part of each
// button's id.
constexpr std::array operation_labels{
    OperationLabel{ContourOperation::EdgeBanding, msg("Edge banding")}, OperationLabel{ContourOperation::Fillet, msg("Fillet")},
    OperationLabel{ContourOperation::Chamfer, msg("Chamfer")},          OperationLabel{ContourOperation::Cutout, msg("Cut-out")},
    OperationLabel{ContourOperation::Groove, msg("Groove")},
};

void edging_rows(const Project& project, EditToolSettings& tools) {
  section_title(translate(msg("Edge facing")));
  const std::vector<std::string> names = edge_banding_names(project);
  if (names.empty()) weak_hint(msg("Add edge banding in the “Project” panel."));
  // The stored name is put right against the project's bandings before it is shown, so a chooser
  // opened for the first time already has a banding chosen if the project has one.
  tools.edging = corrected_edging(names, tools.edging);
  const ui::NameChoice picked = ui::name_chooser("edging", tools.edging, names, false);
  // The chooser returns a variant, and only a NameSet replaces the stored name.
  if (const auto* set = std::get_if<ui::NameSet>(&picked)) tools.edging = set->name;
  ImGui::SameLine();
  ui::checkbox("trim", tools.trim, translate(msg("Trim")));
  ui::hover_text(msg("Blank reduced by the banding thickness: the part size is finished size"));
  ImGui::SameLine();
  ui::formula_field("allowance", tools.allowance, number_field(NumberField::EdgeTrim));
}

void operation_rows(EditToolSettings& tools) {
  ImGui::Separator();
  section_title(translate(msg("Contour")));
  for (std::size_t i = 0; i < operation_labels.size(); ++i) {
    if (i > 0) ImGui::SameLine();
    // ImGui does not show what follows "##", so the fifth button reads "Groove" while its label
    // ends in "##op4".
    const std::string label = translate(operation_labels[i].label) + "##op" + std::to_string(i);
    if (selectable_label(label.c_str(), tools.operation == operation_labels[i].operation)) tools.operation = operation_labels[i].operation;
  }
  // An operation with an empty prefix has no single size, so the field is left out.
  if (const std::string_view prefix = operation_size_prefix(tools.operation); !prefix.empty()) {
    ImGui::SameLine();
    ui::formula_field("size", tools.operation_size, number_field_with_prefix(NumberField::EdgeOpSize, prefix));
  }
  if (tools.operation == ContourOperation::Groove) {
    ui::formula_field("groove_width", tools.groove_width, number_field(NumberField::EdgeOpFirst));
    ImGui::SameLine();
    ui::formula_field("groove_depth", tools.groove_depth, number_field(NumberField::EdgeOpSecond));
    ImGui::SameLine();
    ui::formula_field("groove_offset", tools.groove_offset, number_field(NumberField::EdgeOpThird));
    ImGui::SameLine();
    ui::checkbox("front", tools.groove_front, translate(msg("front face")));
  }
  weak_hint(operation_hint(tools.operation));
}

void size_row(const FreePanel& panel, const BuiltPart& built, PendingEdits& pending) {
  plain_label("size_label", translate(msg("Size:")));
  ImGui::SameLine();
  // Starts from the built size on every frame, so the field that was not edited keeps its present
  // value: typing 650 as the length of a 600 by 400 panel asks for 650 by 400.
  Pair typed = built.size;
  const bool length_done = ui::field_committed(ui::formula_field("length", typed[0], number_field(NumberField::PanelLength)));
  ImGui::SameLine();
  ImGui::TextUnformatted("×");
  ImGui::SameLine();
  // Both results are stored before they are tested. Calling the fields inside the "||" would skip
  // drawing the width in the frame the length is committed.
  const bool width_done = ui::field_committed(ui::formula_field("width", typed[1], number_field(NumberField::PanelWidth)));
  // resize_edit gives nothing when the typed size equals the built one, so confirming an unchanged
  // field leaves no edit behind.
  if (length_done || width_done)
    if (auto edit = resize_edit(panel.id, built.size, typed)) pending.push_back(std::move(*edit));
}

}  // namespace

void panel_edge_contour_tools(const Project& project, const FreePanel& panel, const BuiltPart& built, EditToolSettings& tools,
                              PendingEdits& pending) {
  ImGui::PushID("panel_tools");
  ui::ProbeScope scope("tools");
  edging_rows(project, tools);
  operation_rows(tools);
  // Length and width are offered only while the contour has four segments.
  if (panel.segs.size() == 4) size_row(panel, built, pending);
  if (ui::button(translate(msg("All edges")).c_str())) pending.push_back(all_edges_edit(panel, tools));
  ImGui::SameLine();
  if (ui::button(translate(msg("Remove from all")).c_str())) pending.push_back(remove_all_edges_edit(panel));

  // The canvas reports a click and the chosen operation decides what it means. A click may give no
  // edit.
  if (std::optional<ContourClick> click = contour_canvas(panel.segs, panel.edges, ui::pt(canvas_height)))
    if (auto edit = contour_click_edit(panel, tools, *click)) pending.push_back(std::move(*edit));

  for (std::size_t k = 0; k < panel.grooves.size(); ++k) {
    const ListRowScope row("groove", k);
    plain_label("label", groove_label(panel.grooves[k]));
    ImGui::SameLine();
    // The removal is queued and the panel is not touched, so the loop and the indices of later
    // grooves are not disturbed.
    if (delete_button()) pending.push_back(groove_remove_edit(panel.id, k));
  }
  ImGui::PopID();
}

}  // namespace velk
