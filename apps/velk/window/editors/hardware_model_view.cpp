/*
 * Draws the view of the focused hardware model: its data, its origin, the rotation controls and
 * the delete button. The focused id is looked up in the project on each frame, and a model that is
 * gone makes the view ask for the focus to be cleared. Moves, rotations and deletion become edits
 * in `pending`, while the chosen axis and angle live in the caller's `rotation` and so last from
 * frame to frame.
 */
#include <imgui.h>

#include <array>

#include <fmt/format.h>

#include "app/app.h"
#include "app/formula/number_fields.h"
#include "app/hardware_model_rows.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/editors/panel_editors.h"

namespace velk {

namespace {

constexpr float furn_field_width = 72;

void hardware_model_grid(const HardwareItem& item, std::size_t missed, PendingEdits& pending, std::uint32_t focused) {
  const HardwareModelTexts texts = hardware_model_texts(item, missed);
  ImGui::PushID("furn");
  ui::ProbeScope scope("furn");
  ImGui::PushItemWidth(furn_field_width);
  const std::array<std::pair<std::string_view, const std::string*>, 4> boxes{{
      {msg("Type"), &texts.type},
      {msg("File"), &texts.file},
      {msg("Size"), &texts.size},
      {msg("Holes"), &texts.holes},
  }};
  for (const auto& [label, value] : boxes) {
    ui::field_label(label);
    ImGui::SameLine();
    // The label with "=" added is the key the probe reads, such as "Holes=".
    value_box(std::string(label) + "=", *value);
  }
  ui::field_label(msg("Origin X, Y, Z"));
  ImGui::SameLine();
  const Point origin = item.world.origin;
  // The fields hold absolute coordinates but the edit is a shift: typing 100 over an X of 40 moves
  // the model by 60.
  if (const std::optional<ui::Point3> to = ui::coordinate_row("origin", origin))
    if (auto edit = hardware_move_edit(focused, origin, *to)) pending.push_back(std::move(*edit));
  ImGui::PopItemWidth();
  ImGui::PopID();
}

void rotation_row(const HardwareItem& item, std::uint32_t focused, TransformParams& rotation, PendingEdits& pending) {
  for (const char axis : {'x', 'y', 'z'}) {
    // Turns the axis into its capital letter: 'z' is 122, and 122 - 97 + 65 = 90, which is 'Z'.
    const std::string label(1, static_cast<char>(axis - 'a' + 'A'));
    if (selectable_label(label.c_str(), rotation.axis == axis)) rotation.axis = axis;
    ImGui::SameLine();
  }
  ImGui::SetNextItemWidth(ui::pt(furn_field_width));
  // The field's result is not used, because typing an angle only stores it. The edit is made when
  // "Rotate" is clicked, about the model's own origin.
  ui::formula_field("angle", rotation.angle, number_field(NumberField::RotateAngle));
  ImGui::SameLine();
  if (ui::button(translate(msg("Rotate")).c_str()))
    pending.push_back(hardware_rotate_edit(focused, rotation.axis, rotation.angle, item.world.origin));
}

}  // namespace

void hardware_model_view(const App& app, TransformParams& rotation, PendingEdits& pending, bool& clear_focus) {
  const Project* project = active_project(app);
  const std::optional<std::uint32_t> focused = active_document(app).selected_object;
  if (!project || !focused) return;
  const std::optional<HardwareItem> item = focused_hardware_item(*project, *focused);
  if (!item) {
    // The caller owns the focus, so the view only raises the flag and draws nothing for the stale
    // id.
    clear_focus = true;
    return;
  }
  // After a failed build there are no parts to pass on, and the stray holes are worked out from
  // the project alone.
  const std::vector<BuiltPart>* parts = app.built_parts.error ? nullptr : app.built_parts.parts.get();
  const std::vector<StrayRow> strays = parts ? stray_hardware_holes(*project, *parts) : stray_hardware_holes(*project);
  const std::size_t missed = missed_holes(strays, item->furniture.name);

  section_title(translate(fmt::format(msg("Hardware “{}”"), item->furniture.name)));
  hardware_model_grid(*item, missed, pending, *focused);
  if (missed != 0) problem_label(translate(msg("Some holes hang in the air: push the model against a panel.")));
  ImGui::PushID("hardware");
  ui::ProbeScope scope("hardware");
  rotation_row(*item, *focused, rotation, pending);
  if (ui::button(translate(msg("Delete hardware")).c_str())) {
    pending.push_back(hardware_remove_edit(*focused));
    clear_focus = true;
  }
  ImGui::PopID();
}

}  // namespace velk
