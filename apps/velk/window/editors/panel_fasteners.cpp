/*
 * Draws the collapsible fastener block for one panel: a kind chooser, two buttons that join the
 * selected panels, a row with a delete button for each fastener, and the problems found. The
 * project is only read; joins and deletions are queued in `pending` for the caller to send on. The
 * chosen kind is different: it is written straight into the caller's `fastener`, and both join
 * buttons then use it.
 */
#include <imgui.h>

#include "app/app.h"
#include "app/editor_names.h"
#include "app/editors/panel_fastener_rows.h"
#include "core/check/hardware_checks.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "velk/window/editors/list_rows.h"
#include "velk/window/editors/panel_editors.h"

namespace velk {

void panel_fasteners_section(const App& app, const Project& project, std::uint32_t panel, FastenerTool& fastener,
                             PendingEdits& pending) {
  const std::vector<std::uint32_t> selected = selected_panel_ids(app, project);
  // Open at first when the selection is a join to make; the toolkit keeps what the user chose after.
  ImGui::SetNextItemOpen(selected.size() >= 2, ImGuiCond_Once);
  // Leaves before PushID, so a closed section needs no PopID and the rows and problems are not
  // computed at all.
  if (!ui::section_header(msg("Fasteners"))) return;
  ImGui::PushID("fasteners");
  ui::ProbeScope scope("fasteners");

  const std::vector<std::string> kinds = fastener_def_names(project);
  const ui::NameChoice kind = ui::name_chooser("fast_kind", fastener.kind, kinds, false);
  if (const auto* set = std::get_if<ui::NameSet>(&kind)) fastener.kind = set->name;

  const std::string hover = translate(msg("Select two panels (Ctrl+click): the edge of one on the face of the other"));
  // The selection decides whether the button is enabled, but the edit is still optional: an empty
  // result queues nothing.
  if (ui::button(translate(msg("Between selected")).c_str(), can_join_between(selected), hover.c_str()))
    if (auto edit = join_between_edit(fastener.kind, selected)) pending.push_back(std::move(*edit));
  ImGui::SameLine();
  if (ui::button(translate(msg("On all joints of the selection")).c_str())) pending.push_back(join_all_edit(fastener.kind, selected));

  std::size_t index = 0;
  for (const PanelFastenerRow& row : panel_fastener_rows(project, panel)) {
    // Every row reuses the key "label", so the running index is what tells the rows apart.
    const ListRowScope scope_row("fastener", index++);
    plain_label("label", row.label);
    ImGui::SameLine();
    if (delete_button()) pending.push_back(fastener_remove_edit(row.id));
  }
  // Parts whose build ended in an error are not used; the check then runs on the project alone.
  const std::vector<BuiltPart>* parts = app.built_parts.error ? nullptr : app.built_parts.parts.get();
  const std::vector<FastenerProblem> problems = parts ? fastener_problems(project, *parts) : fastener_problems(project);
  for (const FastenerProblem& problem : problems) problem_label(translate(problem.message));
  ImGui::PopID();
}

}  // namespace velk
