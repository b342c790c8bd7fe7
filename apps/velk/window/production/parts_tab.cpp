/*
 * Shows the parts of the active document's job as a read-only table that scrolls both ways and
 * sends no intents. The table is opened and closed around the function that fills it, which sets
 * up the columns, then the header, then the rows.
 */
#include <imgui.h>

#include <array>
#include <string>

#include "app/app.h"
#include "app/parts_table.h"
#include "core/i18n/translate.h"
#include "velk/window/production/production_tabs.h"

namespace velk {

// Has to run between BeginTable and EndTable.
void parts_list_rows(const Job& job) {
  std::array<std::string, parts_table_columns> titles;
  for (std::size_t c = 0; c < parts_table_columns; ++c) {
    titles[c] = translate(parts_table_titles()[c]);
    ImGui::TableSetupColumn(titles[c].c_str());
  }
  // Keeps the header row in view while the parts scroll; it must be set before the first row.
  ImGui::TableSetupScrollFreeze(0, 1);
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
  for (std::size_t c = 0; c < parts_table_columns; ++c) {
    ImGui::TableSetColumnIndex(static_cast<int>(c));
    // A header cell counts its title in the column's width. Strong text: the font set has no bold
    // face, so the title is drawn again a point to the right.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::TableHeader(titles[c].c_str());
    ImGui::GetWindowDrawList()->AddText({at.x + 1, at.y}, ImGui::GetColorU32(ImGuiCol_Text), titles[c].c_str());
  }
  // Just the rows in view are built, so a long list costs little. This relies on rows of equal
  // height.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(job.parts.size()));
  while (clipper.Step()) {
    for (int n = clipper.DisplayStart; n < clipper.DisplayEnd; ++n) {
      ImGui::TableNextRow();
      const auto cells = parts_table_row(job, static_cast<std::size_t>(n));
      for (std::size_t c = 0; c < cells.size(); ++c) {
        ImGui::TableSetColumnIndex(static_cast<int>(c));
        // The end is passed along, so a cell needs no closing zero.
        ImGui::TextUnformatted(cells[c].data(), cells[c].data() + cells[c].size());
      }
    }
  }
}

void draw_parts_tab(const App& app, Outbox&) {
  constexpr ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_ScrollX |
                                    ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_Resizable;
  // EndTable may be called only when BeginTable returned true.
  if (!ImGui::BeginTable("parts", static_cast<int>(parts_table_columns), flags)) return;
  parts_list_rows(active_document(app).job);
  ImGui::EndTable();
}

}  // namespace velk
