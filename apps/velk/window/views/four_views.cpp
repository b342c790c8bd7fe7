/*
 * Draws the main 3D area for one toolkit frame: a toolbar row, then the build error, the 3D view
 * alone or the four-view layout. show_four_views drives the rest, reading the App as const and
 * pushing intents to the Outbox, so a click changes nothing until the intents are applied. In the
 * four-view layout the buttons' input is taken first, the windows are drawn next and the buttons
 * are painted last; the MaximiseButton values carry the input from the first pass to the last.
 */
#include "velk/window/views/four_views.h"

#include <imgui.h>

#include <array>
#include <string>

#include "app/app.h"
#include "app/intent.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/icon_buttons.h"
#include "ui/probe.h"
#include "ui/symbol_glyphs.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/views/three_d_view.h"
#include "velk/window/views/view_toggles.h"
#include "view/view_options.h"

namespace velk {

namespace {
constexpr float toggle_size = 26, maximise_size = 24, maximise_inset = 4;
// The windows as the probe names them, in window order.
constexpr std::array<const char*, 4> window_probe_names{"Front", "Left", "Top", "3D view"};

void vertical_separator() {
  // The position is read before the Dummy, which moves the cursor on. The line then runs from 3 to
  // 23 of the 26 units reserved, before scaling.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ui::pt({7, toggle_size}));
  const float x = at.x + ui::pt(3);
  ImGui::GetWindowDrawList()->AddLine({x, at.y + ui::pt(3)}, {x, at.y + ui::pt(toggle_size - 3)},
                                      ImGui::GetColorU32(ImGuiCol_Separator), ui::pt(1));
}

void view_options(const ViewState& view, Outbox& out) {
  for (const ViewOptionRow& row : view_option_rows(view)) {
    // SameLine comes before the row's item, so an item must already stand on the line;
    // main_view_toolbar places a Dummy for that.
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

struct MaximiseButton {
  float x = 0, y = 0;
  bool clicked = false, hovered = false;
};

// The button's input, taken before the window under it is drawn: the toolkit then gives the
// pointer's press to the button alone, and the view does not also take it as a click.
MaximiseButton maximise_button_input(std::uint8_t window, const WindowRect& rect, bool maximised) {
  // With a window at x 1 and 598 wide the button starts at 571 and ends at 595, 4 points short of
  // the window's right edge at 599.
  MaximiseButton b{.x = rect.x + rect.w - maximise_inset - maximise_size, .y = rect.y + maximise_inset};
  ImGui::SetCursorScreenPos({b.x, b.y});
  // The label is the same in each window, so the window number keeps the buttons' IDs apart.
  ImGui::PushID(window);
  b.clicked = ImGui::InvisibleButton("##maximise", {maximise_size, maximise_size});
  b.hovered = ImGui::IsItemHovered();
  ImGui::PopID();
  const std::string tooltip = translate(maximised ? msg("Back to four windows") : msg("Maximize this window"));
  if (b.hovered) ImGui::SetTooltip("%s", tooltip.c_str());
  ui::ProbeScope scope(window_probe_names[window]);
  ui::record_last_item(maximised ? "🗗" : "🗖", true, b.clicked, tooltip);
  return b;
}

// The button's square and the window sign drawn in it, over the window.
void paint_maximise_button(const MaximiseButton& b, bool maximised) {
  const float x = b.x, y = b.y;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled({x, y}, {x + maximise_size, y + maximise_size},
                      b.hovered ? IM_COL32(70, 80, 96, 230) : IM_COL32(49, 56, 68, 200), 3);
  const std::string sign = ui::toolkit_text(maximised ? "🗗" : "🗖");
  const ImVec2 size = ImGui::CalcTextSize(sign.c_str());
  draw->AddText({x + (maximise_size - size.x) / 2, y + (maximise_size - size.y) / 2}, IM_COL32(200, 205, 212, 255),
                sign.c_str());
}
}  // namespace

void main_view_toolbar(const App& app, Outbox& out) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ui::pt(2), ImGui::GetStyle().ItemSpacing.y});
  ImGui::Dummy(ui::pt({8, 0}));
  view_options(app.three_d_view, out);
  ImGui::SameLine();
  vertical_separator();
  ImGui::SameLine();
  if (ui::icon_toggle(35, toggle_size, msg("4 views: front, left, top and axonometric").data(), app.four_views).clicked)
    out.push_back(intent::ToggleFourViews{});
  ImGui::SameLine();
  toggle_fronts_button(app, out);
  ImGui::SameLine();
  toggle_open_doors_button(app, out);
  ImGui::PopStyleVar();
}

std::array<std::optional<WindowRect>, 4> four_view_rects(const WindowRect& a, bool maximised, std::uint8_t window) {
  // The size stops at zero, so a quarter less than 2 points across does not turn negative.
  auto shrink = [](WindowRect r) { return WindowRect{r.x + 1, r.y + 1, std::max(r.w - 2, 0.0f), std::max(r.h - 2, 0.0f)}; };
  std::array<std::optional<WindowRect>, 4> rects;
  if (maximised) {
    // A window number of 4 or more falls back to 3, the 3D view, which keeps the index inside the
    // array.
    rects[window < 4 ? window : 3] = shrink(a);
    return rects;
  }
  const float hw = a.w / 2, hh = a.h / 2;
  // The remainder picks the column and the quotient the row. In an area of 800 × 600 at 0, 0,
  // window 2 gets column 0 and row 1: {0, 300, 400, 300}, shrunk to {1, 301, 398, 298}.
  for (std::size_t i = 0; i < 4; ++i)
    rects[i] = shrink({a.x + (i % 2) * hw, a.y + float(i / 2) * hh, hw, hh});
  return rects;
}

void show_four_views(const App& app, SceneRenderer& gpu, Outbox& out) {
  ui::ProbeScope scope("3D area");
  ImGui::Dummy(ui::pt({0, 4}));
  main_view_toolbar(app, out);
  if (app.built_parts.error) {
    ImGui::TextColored({1, 0, 0, 1}, "%s", app.built_parts.error->c_str());
    return;
  }
  // One slot serves whichever windows are drawn, so at most one action goes out, after the views'
  // own intents.
  std::optional<SelectionAction> chosen;
  const ThreeDFrameSets sets = three_d_frame_sets(app);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const WindowRect area{at.x, at.y, std::max(avail.x, 1.0f), std::max(avail.y, 1.0f)};
  if (!app.four_views) {
    draw_three_d_window(app, sets, 3, area.x, area.y, area.w, area.h, gpu, out, chosen);
  } else {
    const auto rects = four_view_rects(area, app.view_maximised, app.maximised_window);
    std::array<std::optional<MaximiseButton>, 4> buttons;
    for (std::uint8_t i = 0; i < 4; ++i)
      if (rects[i]) buttons[i] = maximise_button_input(i, *rects[i], app.view_maximised);
    for (std::uint8_t i = 0; i < 4; ++i)
      if (rects[i]) draw_three_d_window(app, sets, i, rects[i]->x, rects[i]->y, rects[i]->w, rects[i]->h, gpu, out, chosen);
    for (std::uint8_t i = 0; i < 4; ++i) {
      if (!buttons[i]) continue;
      paint_maximise_button(*buttons[i], app.view_maximised);
      if (buttons[i]->clicked) out.push_back(intent::MaximiseView{i});
    }
    // Placing the windows has moved the cursor, so it returns to the area's corner and a Dummy
    // claims the whole area in the layout.
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy({area.w, area.h});
  }
  if (chosen) out.push_back(intent::RunSelectionAction{*chosen});
}

}  // namespace velk
