/*
 * Turns the App's recovered copies into table rows afresh each frame and notes in one clicks
 * record which button was pressed and whether the window was closed. The App is const here, so
 * drawing changes nothing in it: unsaved_work_intents translates the clicks, and the resulting
 * intents are appended to the caller's outbox.
 */
#include "velk/window/unsaved_work_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "app/app.h"
#include "app/unsaved_work.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"

namespace velk {

void draw_unsaved_work(const App& app, Outbox& out, std::chrono::system_clock::time_point now) {
  // Returning before Begin is what makes the window vanish once the last copy is gone.
  if (app.recovered_copies.empty()) return;
  const std::vector<RecoveryRow> rows = recovery_list_rows(app.recovered_copies, unix_seconds(now));
  const std::string title = ui::window_id(translate(msg("Unsaved work")), "unsaved_work");
  ImGui::SetNextWindowSize(ui::first_window_size({460, 0}, {60, 60}), ImGuiCond_FirstUseEver);
  bool open = true;
  UnsavedWorkClicks clicks;
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope("Unsaved work");
    ImGui::TextWrapped("%s", translate(msg("VELK was closed without saving these projects. Their copies were kept:")).c_str());
    ImGui::Dummy({0, 6});
    // Cell padding of half the spacing on each side: 10 points across, 6 down between cells.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {5, 3});
    if (ImGui::BeginTable("recovered", 3, ImGuiTableFlags_SizingFixedFit)) {
      const std::string open_label = translate(msg("Open")), delete_label = translate(msg("Delete"));
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row index keeps ImGui ids apart, since each row repeats the same two button labels.
        ImGui::PushID(static_cast<int>(i));
        ui::ProbeScope row_scope(fmt::format("row {}", i));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(rows[i].label.c_str());
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", rows[i].hover.c_str());
        // The label is plain text, so its place and tooltip are recorded by hand for the probe.
        // The rectangle is that of the last item, so this must stay directly after the label.
        if (ui::WidgetProbe* probe = ui::current_probe()) {
          const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
          probe->record({.path = probe->path_of(rows[i].label), .rect = {min.x, min.y, max.x - min.x, max.y - min.y},
                         .tooltip = rows[i].hover});
        }
        ImGui::TableNextColumn();
        // A click stores the row's index, not the copy's id.
        if (ui::button((open_label + "##open").c_str())) clicks.opened = i;
        ImGui::TableNextColumn();
        if (ui::button((delete_label + "##delete").c_str())) clicks.deleted = i;
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    // Popped outside the table's block because the push happens even when BeginTable returns
    // false.
    ImGui::PopStyleVar();
    ImGui::Dummy({0, 4});
    ImGui::TextWrapped("%s", translate(msg("An opened copy has unsaved changes: save it to keep it.")).c_str());
  }
  // ImGui requires End even when Begin returned false.
  ImGui::End();
  clicks.closed = !open;
  Outbox asked = unsaved_work_intents(clicks);
  out.insert(out.end(), asked.begin(), asked.end());
}

}  // namespace velk
