/*
 * Draws the form that describes a kitchen by rows of units along the walls, materials and
 * profiles, and reports when its build button is pressed. Edits go straight into the caller's
 * `KitchenLayoutState`, and nothing is built here. Each table row is begun by `layout_row_start`,
 * after which one field helper fills the second column. Unit rows are checked again every frame,
 * and whether the button works is decided after the fields, so it follows edits made in the same
 * frame.
 */
#include "velk/window/side/kitchen_layout_window.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/form_widgets.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"

namespace velk {

namespace {
// In the order of `layout.rows`, which indexes this array; a seventh row would read past its end.
// The texts are translated when drawn.
constexpr std::array<std::string_view, 6> layout_row_labels = {
    msg("Back wall, base units"),  msg("Back wall, wall units"),  msg("Left wall, base units"),
    msg("Left wall, wall units"),  msg("Right wall, base units"), msg("Right wall, wall units")};
const ImVec4 layout_warning_colour{1.0f, 128 / 255.0f, 128 / 255.0f, 1};
constexpr double handle_centres_max = 1200;

void layout_label(std::string_view english) {
  const std::string text = translate(english);
  ImGui::TextUnformatted(text.c_str());
}

// Leaves the cursor in the second column, where the caller must draw the field. The third column
// is used only for a row's warning.
void layout_row_start(std::string_view english) {
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  layout_label(english);
  ImGui::TableNextColumn();
}

// A combo box of names; "—" stands for none. The value changes only when an entry is picked.
void material_chooser(const char* id, std::optional<std::string>& chosen, std::span<const std::string> names,
                      bool allow_none) {
  const ui::NameChoice choice = ui::name_chooser(id, chosen, names, allow_none, {}, 220);
  if (const auto* set = std::get_if<ui::NameSet>(&choice)) chosen = set->name;
  if (std::holds_alternative<ui::NameSetNone>(choice)) chosen.reset();
}

// The hint is given in English and translated here; null means an empty hint.
void layout_text_field(const char* id, std::string& text, float width, const char* hint = nullptr) {
  if (hint) {
    const std::string shown_hint = translate(hint);
    ui::hinted_field(id, text, shown_hint.c_str(), width);
  } else {
    ui::hinted_field(id, text, "", width);
  }
}

void plinth_strips_field(KitchenLayoutState& layout) {
  ui::checkbox(std::string_view("plinth"), layout.plinth_strips);
  // Unticking only hides the profile; its text is kept and is there again when the box is ticked.
  if (!layout.plinth_strips) return;
  ImGui::SameLine();
  layout_label(msg("socle profile"));
  ImGui::SameLine();
  layout_text_field("plinth_profile", layout.plinth_profile, 160, msg("board strips").data());
}

void handle_centres_field(KitchenLayoutState& layout) {
  bool ticked = layout.handle_centres.has_value();
  // The optional holds both the tick and the distance. Ticking starts at 128 mm and unticking
  // drops the number, so 160 is back at 128 after off and on.
  if (ui::checkbox(std::string_view("handle"), ticked)) layout.handle_centres = ticked ? std::optional<double>(128) : std::nullopt;
  if (!layout.handle_centres) return;
  ImGui::SameLine();
  const double lowest = 0, highest = handle_centres_max;
  // The translated unit becomes part of a printf format, giving "%g mm"; a percent sign in a
  // translation is doubled so that it is shown as text.
  std::string format = "%g";
  for (const char c : translate(msg(" mm"))) {
    format += c;
    if (c == '%') format += '%';
  }
  ImGui::SetNextItemWidth(ui::pt(90));
  // `ImGuiSliderFlags_AlwaysClamp` also bounds typed numbers. The clamp after it covers a value
  // that came from elsewhere and was not edited: 1500 becomes 1200.
  ImGui::DragScalar("##handle_centres", ImGuiDataType_Double, &*layout.handle_centres, 1.0f, &lowest, &highest,
                    format.c_str(), ImGuiSliderFlags_AlwaysClamp);
  *layout.handle_centres = std::clamp(*layout.handle_centres, lowest, highest);
  ui::record_last_item("handle_centres", true, false, "");
}

void kitchen_layout_rows(KitchenLayoutState& layout, std::span<const std::string> materials,
                         std::span<const std::string> edges) {
  for (std::size_t i = 0; i < layout.rows.size(); ++i) {
    layout_row_start(layout_row_labels[i]);
    const std::string id = "row " + std::to_string(i);
    layout_text_field(id.c_str(), layout.rows[i], 380);
    // The hover test must come before the warning sign is drawn, because it asks about the last
    // item, here the text field.
    if (const std::optional<std::string> error = kitchen_row_error(layout.rows[i])) {
      const std::string shown = translate(*error);
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", shown.c_str());
      ImGui::TableNextColumn();
      ImGui::TextColored(layout_warning_colour, "⚠");
      ui::record_last_item("warning " + std::to_string(i), true, false, shown);
    }
  }
  layout_row_start(msg("Material"));
  material_chooser("layout_mat", layout.material, materials, false);
  layout_row_start(msg("Edge banding"));
  material_chooser("layout_edge", layout.edge, edges, true);
  layout_row_start(msg("Front edge banding"));
  material_chooser("layout_door_edge", layout.door_edge, edges, true);
  layout_row_start(msg("Countertop"));
  material_chooser("layout_top", layout.countertop, materials, true);
  layout_row_start(msg("Back panel"));
  // Compared before and after, so picking the same panel again does not count as a choice. The
  // flag is only set here, not cleared.
  const std::optional<std::string> back_before = layout.back;
  material_chooser("layout_back", layout.back, materials, true);
  if (layout.back != back_before) layout.back_chosen = true;
  layout_row_start(msg("Plinth strips"));
  plinth_strips_field(layout);
  layout_row_start(msg("Visor"));
  material_chooser("layout_visor", layout.visor, materials, true);
  layout_row_start(msg("Cornice"));
  layout_text_field("cornice", layout.cornice_profile, 220, msg("profile name, priced per metre").data());
  layout_row_start(msg("Countertop plinth"));
  layout_text_field("top_plinth", layout.top_plinth_profile, 220, msg("profile name, priced per metre").data());
  layout_row_start(msg("Handle"));
  handle_centres_field(layout);
}
}  // namespace

// `build` is only ever set to true, so the caller must start it at false for each frame.
void show_kitchen_layout_window(KitchenLayoutState& layout, std::span<const std::string> materials,
                                std::span<const std::string> edges, bool& build) {
  // 0 wraps at the window's right edge; the matching pop keeps this from reaching the table.
  ImGui::PushTextWrapPos(0);
  layout_label(msg("Units from the room corner, apart by spaces: kind[:width][@WxD]. Kinds: base, sink, drawers, oven, "
                   "base-corner, tall, wall, wall-corner, dryer; gap:600 — a gap; @480x420 — a sink or hob cut-out over "
                   "the unit."));
  ImGui::PopTextWrapPos();
  ImGui::Dummy({0, 4});
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {4, 3});
  // `EndTable` may be called only when `BeginTable` returned true, unlike the style variable,
  // which is popped either way.
  if (ImGui::BeginTable("layout_rows", 3, ImGuiTableFlags_SizingFixedFit)) {
    kitchen_layout_rows(layout, materials, edges);
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  ImGui::Dummy({0, 6});
  const std::string label = translate(msg("Build the kitchen"));
  if (ui::button(label.c_str(), kitchen_build_enabled(layout))) build = true;
}

}  // namespace velk
