/*
 * Draws the fields of a free panel or a countertop as a grid, with the buttons that act on the
 * whole object below it. Fields and buttons alike only add to `pending`; a button's command
 * carries nothing but the object's id.
 */
#include "app/editors/panel_editor_rows.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/widgets.h"
#include "velk/window/editors/editor_grid.h"
#include "velk/window/editors/list_rows.h"
#include "velk/window/editors/panel_editors.h"

#include <imgui.h>

namespace velk {

void free_panel_editor(const Project& project, const FreePanel& panel, const BuiltPart& built, PendingEdits& pending) {
  // The sizes shown come from the built part, not from the panel's own data: its two contour
  // sizes, then its thickness.
  draw_editor_grid("pg", panel.id, free_panel_grid_rows(project, panel, {built.size[0], built.size[1], built.thickness}), pending);
  if (ui::button(translate(msg("Delete panel")).c_str())) queue_command(pending, "panel.remove", object_id_params(panel.id));
}

void countertop_editor(const Project& project, const Countertop& countertop, PendingEdits& pending) {
  draw_editor_grid("ctg", countertop.id, countertop_grid_rows(project, countertop), pending);
  if (ui::button(translate(msg("Explode into a panel")).c_str()))
    queue_command(pending, "countertop.explode", object_id_params(countertop.id));
  ImGui::SameLine();
  if (ui::button(translate(msg("Delete countertop")).c_str())) queue_command(pending, "countertop.remove", object_id_params(countertop.id));
}

}  // namespace velk
