#include "velk/window/workplace.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/panels.h"
#include "velk/window/dock_step.h"
#include "velk/window/look.h"

namespace velk {

void draw_workplace(const App& app, Outbox& out) {
  const ui::Visuals visuals = dark_visuals();
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ui::PanelLayout layout({0, 0, size.x, size.y});

  ui::begin_panel("toolbar", layout.top(toolbar_height), {8, 2}, visuals.panel_fill);
  ui::end_panel();
  ui::begin_panel("status", layout.bottom(status_height), {8, 2}, visuals.panel_fill);
  if (app.window_message) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.42f, 0.42f, 1.0f));
    ImGui::TextUnformatted(translate(*app.window_message).c_str());
    ImGui::PopStyleColor();
  }
  if (app.autosave_error) {
    if (app.window_message) ImGui::SameLine(0, 24);  // the strip holds one line
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(240 / 255.f, 128 / 255.f, 112 / 255.f, 1.0f));
    ImGui::TextUnformatted(translate(fmt::format(msg("Unsaved work is not backed up: {}"), *app.autosave_error)).c_str());
    ImGui::PopStyleColor();
  }
  ui::end_panel();

  // The strips are set off from the work area by the window stroke, as panel edges are.
  ImDrawList* lines = ImGui::GetForegroundDrawList();
  const ui::Rect centre = layout.central();
  lines->AddLine({0, centre.y}, {size.x, centre.y}, ui::to_imu32(visuals.window_stroke.colour));
  lines->AddLine({0, centre.y + centre.h}, {size.x, centre.y + centre.h}, ui::to_imu32(visuals.window_stroke.colour));

  // The central area's fill is the window's clear colour; the dock takes all of it.
  ui::begin_panel("central", centre, {0, 0}, std::nullopt);
  show_dock_area(app, out);
  ui::end_panel();
}

}  // namespace velk
