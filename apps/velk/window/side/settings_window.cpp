#include "velk/window/side/settings_window.h"

#include <imgui.h>

#include <string>

#include <fmt/format.h>

#include "app/app.h"
#include "app/intent.h"
#include "app/settings_window.h"
#include "app/shortcuts.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/tooltip.h"
#include "ui/ui_scale.h"
#include "ui/visuals.h"
#include "ui/widgets.h"

namespace velk {

namespace {
constexpr ui::Rgba heading_colour{255, 255, 255, 255};
constexpr ui::Rgba clash_colour{230, 90, 80, 255};
constexpr ui::Rgba capture_fill{47, 95, 153, 255};

// Reports the last item to the probe with what it shows as its value.
void record_shown(std::string_view name, bool clicked, std::string value, std::string tooltip = "") {
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .clicked = clicked,
                   .value = std::move(value), .tooltip = std::move(tooltip)});
  }
}

void heading(std::string_view english) {
  const std::string text = translate(english);
  ImGui::TextColored(ui::to_imvec4(heading_colour), "%s", text.c_str());
}

// A label drawn selected when it is the current choice; true when clicked.
bool choice(const std::string& shown, std::string_view probe_name, bool selected) {
  const ImVec2 size = ImGui::CalcTextSize(shown.c_str());
  const std::string id = shown + "##" + std::string(probe_name);
  const bool clicked = ImGui::Selectable(id.c_str(), selected, 0, size);
  record_shown(probe_name, clicked, selected ? "selected" : "");
  return clicked;
}

void language_setting(const Settings& s, std::optional<std::string>& chosen) {
  bool first = true;
  for (const LanguageChoice& c : language_choices()) {
    if (!first) ImGui::SameLine();
    first = false;
    if (choice(c.name, fmt::format("language/{}", c.code), s.language == c.code)) chosen = std::string(c.code);
  }
}

void scale_setting(Settings& s) {
  bool first = true;
  for (float factor : scale_factors()) {
    if (!first) ImGui::SameLine();
    first = false;
    const std::string label = scale_label(factor);
    if (choice(label, "scale/" + label, s.scale == factor)) s.scale = factor;
  }
}

void grid_setting(Settings& s) {
  ImGui::TextUnformatted(translate(msg("Grid spacing")).c_str());
  ImGui::SameLine();
  ImGui::SetNextItemWidth(ui::pt(90));
  const std::string mm = "%.0f" + translate(msg(" mm"));
  ImGui::DragFloat("##grid_step", &s.grid.step, 1.0f, 1.0f, 1000.0f, mm.c_str(), ImGuiSliderFlags_AlwaysClamp);
  ui::record_last_item("grid/step", true, false, "");
  ImGui::SameLine();
  ImGui::TextUnformatted(translate(msg("Major line every")).c_str());
  ImGui::SameLine();
  ImGui::SetNextItemWidth(ui::pt(70));
  const std::uint32_t lowest = 1, highest = 100;
  ImGui::DragScalar("##grid_major", ImGuiDataType_U32, &s.grid.major, 1.0f, &lowest, &highest, "%u",
                    ImGuiSliderFlags_AlwaysClamp);
  ui::record_last_item("grid/major", true, false, "");
  s.grid = grid_in_range(s.grid);
}

// The table of the 22 actions: label, key button, clash note.
void shortcut_table_rows(const Settings& s, std::optional<std::string>& capture) {
  if (!ImGui::BeginTable("hotkeys", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return;
  const std::string hover = translate(msg("Click and press a new combination. Esc cancels, Backspace clears"));
  for (const Shortcut& row : shortcut_table()) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(translate(row.label).c_str());
    ImGui::TableNextColumn();
    const bool capturing = capture && *capture == row.action;
    const std::string caption = shortcut_button_caption(s, row.action, capture);
    if (capturing) ImGui::PushStyleColor(ImGuiCol_Button, ui::to_imvec4(capture_fill));
    const std::string id = caption + "##key_" + std::string(row.action);
    const bool clicked = ImGui::Button(id.c_str());
    if (capturing) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered()) ui::delayed_tooltip(hover.c_str());
    record_shown(fmt::format("key/{}", row.action), clicked, caption, hover);
    if (clicked) capture = std::string(row.action);
    ImGui::TableNextColumn();
    const std::optional<std::string> note = shortcut_clash_note(s, row.action);
    ImGui::TextColored(ui::to_imvec4(clash_colour), "%s", note ? note->c_str() : "");
    record_shown(fmt::format("clash/{}", row.action), false, note.value_or(""));
  }
  ImGui::EndTable();
}
}  // namespace

void show_settings_window(const App& app, const std::optional<KeyPress>& capture_press, Outbox& out) {
  if (!app.open_windows.contains(Window::Settings)) return;
  Settings s = app.settings;
  std::optional<std::string> capture = app.shortcut_capture;
  std::optional<std::string> chosen_language;
  bool open = true;
  const std::string title = ui::window_id(translate(msg("Settings")), "settings_window");
  constexpr ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  // Taller than the display (a high interface scale) it scrolls rather than running off the bottom.
  ImGui::SetNextWindowSizeConstraints({0, 0}, ui::most_window_size(title.c_str()));
  if (ImGui::Begin(title.c_str(), &open, flags)) {
    ui::ProbeScope scope("Settings");
    heading(msg("Language"));
    language_setting(s, chosen_language);
    heading(msg("Interface scale"));
    scale_setting(s);

    ImGui::Separator();
    heading(msg("Grid"));
    const std::string grid_on = translate(msg("Grid on"));
    ui::checkbox((grid_on + "###grid_on").c_str(), s.grid.on);
    grid_setting(s);
    ImGui::TextDisabled("%s", translate(msg("When zoomed out the spacing grows 5× so lines do not merge.")).c_str());

    ImGui::Separator();
    heading(msg("Hotkeys"));
    if (capture) {
      if (capture_shortcut(s, *capture, capture_press).ended) capture.reset();
    }
    shortcut_table_rows(s, capture);
    const std::string reset = translate(msg("Reset all keys")) + "###reset_keys";
    if (ui::button(reset.c_str())) s.keys.clear();
  }
  ImGui::End();
  if (chosen_language) s.language = *chosen_language;
  if (s != app.settings) out.emplace_back(intent::ChangeSettings{std::move(s)});
  if (capture != app.shortcut_capture) out.emplace_back(intent::CaptureShortcut{capture});
  if (!open) out.emplace_back(intent::ShowSettingsWindow{false});
}

}  // namespace velk
