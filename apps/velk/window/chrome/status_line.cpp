/*
 * Lays the bar out from its right edge inwards: two toggles, an optional text, then the status
 * text in the room left over. `right_left` holds the left edge of the right-hand group and moves
 * with each item, so the group has to be placed before the status text, which is clipped against
 * it. The App is only read; the toggles ask for changes through the outbox.
 */
#include <imgui.h>

#include "app/app.h"
#include "app/intent.h"
#include "app/status_hint.h"
#include "core/i18n/message.h"
#include "ui/icon_buttons.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/chrome/chrome.h"

namespace velk {

namespace {
// The side matters for errors and hints, while a tip has one colour on both.
ImVec4 tone_colour(StatusTone tone, bool right) {
  switch (tone) {
    case StatusTone::Error:
      return right ? ui::to_imvec4(ui::rgb(0xF08070)) : ui::to_imvec4(ui::rgb(0xDC4646));
    case StatusTone::Tip:
      return ui::to_imvec4(ui::rgb(0xF5D08A));
    case StatusTone::Hint:
      break;
  }
  return right ? ui::to_imvec4(strip_muted_text) : ui::to_imvec4(ui::rgb(0x9FC8F5));
}
}  // namespace

void draw_status_line(const App& app, const std::optional<std::string>& hover_tip, ui::Rect bar, Outbox& out) {
  const float text_y = bar.y + (bar.h - ImGui::GetTextLineHeight()) / 2;
  // The right-hand group from the right: the settings, the grid, then the autosave warning or the
  // status text.
  constexpr float toggle_points = 20;
  // `toggle_points` goes to icon_toggle unconverted; `toggle` is the same size after ui::pt and
  // serves the positions here.
  const float toggle = ui::pt(toggle_points), gap = ui::pt(8);
  const float toggle_y = bar.y + (bar.h - toggle) / 2;
  float right_left = bar.x + bar.w - gap - toggle;
  ImGui::SetCursorScreenPos({right_left, toggle_y});
  const bool settings_shown = app.open_windows.contains(Window::Settings);
  if (ui::icon_toggle(43, toggle_points, msg("Settings: language, grid").data(), settings_shown).clicked)
    out.emplace_back(intent::ShowSettingsWindow{!settings_shown});
  right_left -= ui::pt(4) + toggle;
  ImGui::SetCursorScreenPos({right_left, toggle_y});
  if (ui::icon_toggle(42, toggle_points, msg("Grid (F7)").data(), app.settings.grid.on).clicked) {
    // The App is const, so a copy of all the settings with this one value flipped is sent.
    Settings s = app.settings;
    s.grid.on = !s.grid.on;
    out.emplace_back(intent::ChangeSettings{std::move(s)});
  }
  const std::optional<StatusLine> right = status_right_text(app);
  if (right) {
    // Measured before drawing, because the text has to end at a known right edge.
    const float width = ImGui::CalcTextSize(right->text.c_str()).x;
    right_left = right_left - gap - width;
    ImGui::SetCursorScreenPos({right_left, text_y});
    ImGui::PushStyleColor(ImGuiCol_Text, tone_colour(right->tone, true));
    ImGui::TextUnformatted(right->text.c_str());
    ImGui::PopStyleColor();
  }
  const StatusLine left = status_line(app, hover_tip);
  ImGui::SetCursorScreenPos({bar.x + gap, text_y});
  // A long text is cut one gap short of the right-hand group; `true` also keeps it inside the clip
  // rectangle already in force.
  ImGui::PushClipRect({bar.x, bar.y}, {right_left - gap, bar.y + bar.h}, true);
  ImGui::PushStyleColor(ImGuiCol_Text, tone_colour(left.tone, false));
  ImGui::TextUnformatted(left.text.c_str());
  ImGui::PopStyleColor();
  ImGui::PopClipRect();
  ui::record_last_item("status", true, false, left.text);
}

}  // namespace velk
