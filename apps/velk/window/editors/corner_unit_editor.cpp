/*
 * Draws the editor of one corner unit: the grid of its fields, the list of its shelves, then the
 * buttons for the whole unit. The unit is only read here; every change is queued into `pending`,
 * so the shelves and their indices stay put while the list is drawn.
 */
#include <imgui.h>

#include "app/editors/cabinet_lists.h"
#include "app/editors/corner_editor_rows.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "app/formula/number_fields.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "velk/window/editors/cabinet_editor.h"
#include "velk/window/editors/editor_grid.h"
#include "velk/window/editors/list_rows.h"

namespace velk {

namespace {

// `height` is this row's own copy, which the field edits. The unit's height goes in as the upper
// limit, so a unit 720 high gives the field the limits 0 and 720. Only a committed value is
// queued, together with the shelf's index.
void corner_shelf_row(double height, const Corner& corner, std::size_t index, PendingEdits& pending) {
  const ListRowScope row("shelf", index);
  if (ui::field_committed(ui::formula_field("height", height, number_field(NumberField::Clamped, 0, corner.height))))
    queue_corner_shelf_height(corner, index, height, pending);
  ImGui::SameLine();
  if (delete_button()) queue_corner_shelf_remove(corner, index, pending);
}

void corner_unit_actions(const Corner& corner, PendingEdits& pending) {
  const std::string hover = translate(msg("Parts become separate panels of a block; module parameters stop applying"));
  if (ui::button(translate(msg("Explode into panels")).c_str(), true, hover.c_str()))
    queue_command(pending, "corner.explode", object_id_params(corner.id));
  ImGui::SameLine();
  if (ui::button(translate(msg("Delete corner unit")).c_str())) queue_command(pending, "corner.remove", object_id_params(corner.id));
}

}  // namespace

void corner_unit_editor(const Project& project, const Corner& corner, PendingEdits& pending) {
  draw_editor_grid("cg", corner.id, corner_grid_rows(project, corner), pending);
  // The id is popped by hand at the end, while the probe scope closes itself when the function
  // returns.
  ImGui::PushID("corner_lists");
  ui::ProbeScope scope("lists");
  list_heading(msg("Shelves (height from the bottom, mm):"));
  for (std::size_t i = 0; i < corner.shelves.size(); ++i) corner_shelf_row(corner.shelves[i], corner, i, pending);
  // A shelf that would not fit inside the unit is never offered.
  if (ui::button(translate(msg("+ Shelf")).c_str(), new_corner_shelf_height(project, corner).has_value()))
    queue_corner_shelf_add(project, corner, pending);
  corner_unit_actions(corner, pending);
  ImGui::PopID();
}

}  // namespace velk
