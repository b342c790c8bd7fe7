#include <imgui.h>

#include <string>

#include "app/tab_strip_rows.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/icons.h"
#include "ui/tooltip.h"
#include "ui/widgets.h"
#include "velk/window/chrome/chrome.h"

namespace velk {

namespace {
constexpr ui::Rgba tab_active = ui::rgb(0x4E5A6E);       // rgb(78, 90, 110)
constexpr ui::Rgba small_button_hover = ui::rgb(0x5C677C);  // rgb(92, 103, 124)
constexpr ui::Rgba tab_edge = ui::rgb(0x232930);         // rgb(35, 41, 48)

// A small square button painted with its glyph centred; true when clicked.
bool glyph_button(const char* id, ImVec2 min, float size, const char* glyph, float glyph_size, const std::string& tip,
                  std::string_view probe_label) {
  ImGui::SetCursorScreenPos(min);
  const bool clicked = ImGui::InvisibleButton(id, {size, size});
  const bool hovered = ImGui::IsItemHovered();
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  if (hovered) dl.AddRectFilled(min, {min.x + size, min.y + size}, ui::to_imu32(small_button_hover), 2);
  ImFont* font = ImGui::GetFont();
  const ImVec2 text = font->CalcTextSizeA(glyph_size, FLT_MAX, 0, glyph);
  dl.AddText(font, glyph_size, {min.x + (size - text.x) / 2, min.y + (size - text.y) / 2}, ui::to_imu32(strip_text),
             glyph);
  if (hovered) ui::delayed_tooltip(tip.c_str());
  ui::record_last_item(probe_label, true, clicked, tip);
  return clicked;
}
}  // namespace

void draw_document_tab_strip(const App& app, ui::Rect strip, Outbox& out) {
  const float x0 = strip.x, y0 = strip.y, y1 = strip.y + strip.h, ym = (y0 + y1) / 2;
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  ImFont* font = ImGui::GetFont();
  TabStripClicks clicks;

  if (glyph_button("##new_tab", {x0 + 6, y0 + 4}, 18, "+", 16, translate(msg("New project")), "+")) {
    out.emplace_back(intent::NewProject{});
  }

  for (const TabStripEntry& tab : tab_strip_entries(app)) {
    const float x = x0 + tab.left;
    ImGui::PushID(tab.start ? -1 : static_cast<int>(tab.index));
    // A press held on the tab's close button must not hide it before the release.
    const bool hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                         ImGui::IsMouseHoveringRect({x, y0}, {x + tab.width, y1});
    const ui::Rgba fill = tab.active ? tab_active : hovered ? strip_light : strip_dark;
    dl.AddRectFilled({x, y0}, {x + tab.width, y1}, ui::to_imu32(fill));
    const float clip_right = x + tab.width - (tab.start ? 8 : 22);
    const ImVec4 clip(x, y0, clip_right, y1);
    dl.AddText(font, 13, {x + 8, ym - 13.0f / 2}, ui::to_imu32(tab.active ? strip_text : strip_muted_text),
               tab.caption.c_str(), nullptr, 0, &clip);
    // The close button comes before its tab's area, so that it takes the press over the tab.
    if (!tab.start && (tab.active || hovered) &&
        glyph_button("##close", {x + tab.width - 12 - 7, ym - 7}, 14, "×", 14, translate(msg("Close")),
                     "close/" + std::to_string(tab.index))) {
      clicks.close = tab.index;
    }
    ImGui::SetCursorScreenPos({x, y0});
    const bool clicked = ImGui::InvisibleButton("##tab", {tab.width, strip.h});
    if (ImGui::IsItemHovered()) ui::delayed_tooltip(tab.caption.c_str());
    ui::record_last_item(tab.start ? std::string("tab/Start") : "tab/" + std::to_string(tab.index), true, clicked,
                         tab.caption);
    if (clicked) {
      if (tab.start) clicks.start = true;
      else clicks.switch_to = tab.index;
    }
    dl.AddRectFilled({x + tab.width - 1, y0}, {x + tab.width, y1}, ui::to_imu32(tab_edge));  // a crisp 1-point line
    ImGui::PopID();
  }
  for (Intent& i : tab_strip_intents(clicks)) out.push_back(std::move(i));
}

}  // namespace velk
