#include "velk/window/views/four_views.h"

#include <imgui.h>

#include <array>
#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/icon_buttons.h"
#include "ui/probe.h"
#include "ui/symbol_glyphs.h"
#include "ui/widgets.h"
#include "velk/window/views/three_d_view.h"
#include "view/view_options.h"

namespace velk {

namespace {
constexpr float toggle_size = 26, maximise_size = 24, maximise_inset = 4;
// The windows as the probe names them, in window order.
constexpr std::array<const char*, 4> window_probe_names{"Front", "Left", "Top", "3D view"};

void vertical_separator() {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({7, toggle_size});
  ImGui::GetWindowDrawList()->AddLine({at.x + 3, at.y + 3}, {at.x + 3, at.y + toggle_size - 3},
                                      ImGui::GetColorU32(ImGuiCol_Separator));
}

void view_options(const ViewState& view, Outbox& out) {
  for (const ViewOptionRow& row : view_option_rows(view)) {
    ImGui::SameLine();
    switch (row.kind) {
      case ViewOptionKind::Label: {
        const std::string text = translate(row.text);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(text.c_str());
        break;
      }
      case ViewOptionKind::Separator: vertical_separator(); break;
      case ViewOptionKind::Toggle:
        if (ui::icon_toggle(row.icon, view_option_size, std::string(row.text).c_str(), row.selected).clicked)
          out.push_back(intent::ChooseViewOption{row.choice});
        break;
    }
  }
}

// The button's own square with the window sign centred in it.
bool maximise_button(std::uint8_t window, const WindowRect& rect, bool maximised) {
  const float x = rect.x + rect.w - maximise_inset - maximise_size, y = rect.y + maximise_inset;
  ImGui::SetCursorScreenPos({x, y});
  ImGui::PushID(window);
  const bool clicked = ImGui::InvisibleButton("##maximise", {maximise_size, maximise_size});
  const bool hovered = ImGui::IsItemHovered();
  ImGui::PopID();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled({x, y}, {x + maximise_size, y + maximise_size},
                      hovered ? IM_COL32(70, 80, 96, 230) : IM_COL32(49, 56, 68, 200), 3);
  const std::string sign = ui::toolkit_text(maximised ? "🗗" : "🗖");
  const ImVec2 size = ImGui::CalcTextSize(sign.c_str());
  draw->AddText({x + (maximise_size - size.x) / 2, y + (maximise_size - size.y) / 2}, IM_COL32(200, 205, 212, 255),
                sign.c_str());
  const std::string tooltip = translate(maximised ? msg("Back to four windows") : msg("Maximize this window"));
  if (hovered) ImGui::SetTooltip("%s", tooltip.c_str());
  ui::ProbeScope scope(window_probe_names[window]);
  ui::record_last_item(maximised ? "🗗" : "🗖", true, clicked, tooltip);
  return clicked;
}
}  // namespace

void main_view_toolbar(const App& app, Outbox& out) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, ImGui::GetStyle().ItemSpacing.y});
  ImGui::Dummy({8, 0});
  view_options(app.three_d_view, out);
  ImGui::SameLine();
  vertical_separator();
  ImGui::SameLine();
  if (ui::icon_toggle(35, toggle_size, msg("4 views: front, left, top and axonometric").data(), app.four_views).clicked)
    out.push_back(intent::ToggleFourViews{});
  ImGui::SameLine();
  if (ui::icon_toggle(36, toggle_size, msg("Doors and fronts: show or hide (hide to look inside)").data(), app.fronts_shown).clicked)
    out.push_back(intent::ToggleFronts{});
  ImGui::SameLine();
  if (ui::icon_toggle(47, toggle_size, msg("Open doors and drawers (O): see that nothing hits — parts that do turn red").data(),
                      app.openings_open)
          .clicked)
    out.push_back(intent::ToggleOpenDoors{});
  ImGui::PopStyleVar();
}

std::array<std::optional<WindowRect>, 4> four_view_rects(const WindowRect& a, bool maximised, std::uint8_t window) {
  auto shrink = [](WindowRect r) { return WindowRect{r.x + 1, r.y + 1, std::max(r.w - 2, 0.0f), std::max(r.h - 2, 0.0f)}; };
  std::array<std::optional<WindowRect>, 4> rects;
  if (maximised) {
    rects[window < 4 ? window : 3] = shrink(a);
    return rects;
  }
  const float hw = a.w / 2, hh = a.h / 2;
  for (std::size_t i = 0; i < 4; ++i)
    rects[i] = shrink({a.x + (i % 2) * hw, a.y + float(i / 2) * hh, hw, hh});
  return rects;
}

void show_four_views(const App& app, SceneRenderer& gpu, Outbox& out) {
  ui::ProbeScope scope("3D area");
  ImGui::Dummy({0, 4});
  main_view_toolbar(app, out);
  if (app.built_parts.error) {
    ImGui::TextColored({1, 0, 0, 1}, "%s", app.built_parts.error->c_str());
    return;
  }
  std::optional<SelectionAction> chosen;
  const ThreeDFrameSets sets = three_d_frame_sets(app);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const WindowRect area{at.x, at.y, std::max(avail.x, 1.0f), std::max(avail.y, 1.0f)};
  if (!app.four_views) {
    draw_three_d_window(app, sets, 3, area.x, area.y, area.w, area.h, gpu, out, chosen);
  } else {
    const auto rects = four_view_rects(area, app.view_maximised, app.maximised_window);
    for (std::uint8_t i = 0; i < 4; ++i)
      if (rects[i]) draw_three_d_window(app, sets, i, rects[i]->x, rects[i]->y, rects[i]->w, rects[i]->h, gpu, out, chosen);
    for (std::uint8_t i = 0; i < 4; ++i)
      if (rects[i] && maximise_button(i, *rects[i], app.view_maximised)) out.push_back(intent::MaximiseView{i});
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({area.w, area.h});
  }
  if (chosen) out.push_back(intent::RunSelectionAction{*chosen});
}

}  // namespace velk
