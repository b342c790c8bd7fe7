/*
 * Draws an editor's rows under an id and a probe scope of their own, with the grid's spacing and
 * field width. Edits go straight from the rows into `pending`.
 */
#include "velk/window/editors/editor_grid.h"

#include <imgui.h>

#include "ui/editor_widgets.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "velk/window/shared_rows/editor_rows.h"

namespace velk {

namespace {
constexpr float column_spacing = 8, row_spacing = 5;
constexpr float grid_field_width = 72;
}  // namespace

void draw_editor_grid(std::string_view grid_key, std::uint32_t object_id, std::span<const EditorRow> rows, PendingEdits& pending) {
  const std::string grid_id = ui::id_source(grid_key, object_id);
  ImGui::PushID(grid_id.c_str());
  ui::ProbeScope scope(grid_key);
  // Each push is matched by a pop below, so these settings do not leak into what is drawn next.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ui::pt({column_spacing, row_spacing}));
  ImGui::PushItemWidth(ui::pt(grid_field_width));
  draw_editor_rows(rows, object_id, pending);
  ImGui::PopItemWidth();
  ImGui::PopStyleVar();
  ImGui::PopID();
}

}  // namespace velk
