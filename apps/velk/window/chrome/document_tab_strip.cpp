#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/tab_strip_rows.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/icons.h"
#include "ui/temporary_memory.h"
#include "ui/tooltip.h"
#include "ui/ui_scale.h"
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

// How the strip is scrolled, kept between frames.
struct TabStripView {
  float offset = 0;  // points
  std::optional<std::size_t> revealed;
  std::size_t count = 0;
  float width = -1;
};
TabStripView& strip_view() {
  ui::IdMemory& memory = ui::temporary_memory();
  const ImGuiID key = ImGui::GetID("tab_strip_view");
  if (TabStripView* kept = memory.get<TabStripView>(key)) return *kept;
  memory.put(key, TabStripView{});
  return *memory.get<TabStripView>(key);
}
}  // namespace

void draw_document_tab_strip(const App& app, ui::Rect strip, Outbox& out) {
  const float x0 = strip.x, y0 = strip.y, y1 = strip.y + strip.h, ym = (y0 + y1) / 2;
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  ImFont* font = ImGui::GetFont();
  TabStripClicks clicks;
  // The entries are laid out in points; the strip draws them at the interface scale.
  const float s = ui::interface_scale();

  if (glyph_button("##new_tab", {x0 + 6 * s, y0 + 4 * s}, 18 * s, "+", 16 * s, translate(msg("New project")), "+")) {
    out.emplace_back(intent::NewProject{});
  }

  const std::vector<TabStripEntry> tabs = tab_strip_entries(app);
  const float width = strip.w / s;
  const auto active = std::ranges::find_if(tabs, [](const TabStripEntry& t) { return t.active; });
  const std::optional<std::size_t> active_at =
      active == tabs.end() ? std::nullopt : std::optional(std::size_t(active - tabs.begin()));
  // The scroll is the strip's own: the active tab is brought into view when it, the number of
  // tabs or the strip's width changes; between those the scroll buttons and the wheel move it.
  TabStripView& view = strip_view();
  const bool reveal = view.revealed != active_at || view.count != tabs.size() || view.width != width;
  view.revealed = active_at;
  view.count = tabs.size();
  view.width = width;
  const bool overflow = tab_strip_overflows(tabs, width);
  const float tabs_right = x0 + tab_strip_tabs_right(tabs, width) * s;
  if (overflow && ImGui::IsWindowHovered() && ImGui::GetIO().MouseWheel != 0)
    view.offset -= ImGui::GetIO().MouseWheel * document_tab_width / 3;
  if (overflow) {
    const float button = tab_scroll_button_width * s;
    if (glyph_button("##tabs_earlier", {tabs_right, y0 + (strip.h - button) / 2}, button, "‹", 16 * s,
                     translate(msg("Earlier tabs")), "tabs/earlier"))
      view.offset -= document_tab_width;
    if (glyph_button("##tabs_later", {tabs_right + button, y0 + (strip.h - button) / 2}, button, "›", 16 * s,
                     translate(msg("Later tabs")), "tabs/later"))
      view.offset += document_tab_width;
  }
  view.offset = tab_strip_scroll(tabs, width, view.offset, reveal ? active_at : std::nullopt);

  const float tabs_left = x0 + tab_strip_tabs_left * s;
  ImGui::PushClipRect({tabs_left, y0}, {tabs_right, y1}, true);
  for (const TabStripEntry& tab : tabs) {
    const float x = x0 + (tab.left - view.offset) * s, tab_width = tab.width * s;
    // Tabs scrolled out of the room are not there to be clicked.
    if (x + tab_width <= tabs_left || x >= tabs_right) continue;
    ImGui::PushID(tab.start ? -1 : static_cast<int>(tab.index));
    // A press held on the tab's close button must not hide it before the release.
    const bool hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                         ImGui::IsMouseHoveringRect({x, y0}, {x + tab_width, y1});
    const ui::Rgba fill = tab.active ? tab_active : hovered ? strip_light : strip_dark;
    dl.AddRectFilled({x, y0}, {x + tab_width, y1}, ui::to_imu32(fill));
    const float clip_right = std::min(x + tab_width - (tab.start ? 8 : 22) * s, tabs_right);
    const ImVec4 clip(std::max(x, tabs_left), y0, clip_right, y1);
    const float caption_size = 13 * s;
    dl.AddText(font, caption_size, {x + 8 * s, ym - caption_size / 2},
               ui::to_imu32(tab.active ? strip_text : strip_muted_text), tab.caption.c_str(), nullptr, 0, &clip);
    // The close button comes before its tab's area, so that it takes the press over the tab.
    if (!tab.start && (tab.active || hovered) &&
        glyph_button("##close", {x + tab_width - (12 + 7) * s, ym - 7 * s}, 14 * s, "×", 14 * s, translate(msg("Close")),
                     "close/" + std::to_string(tab.index))) {
      clicks.close = tab.index;
    }
    ImGui::SetCursorScreenPos({x, y0});
    const bool clicked = ImGui::InvisibleButton("##tab", {tab_width, strip.h});
    if (ImGui::IsItemHovered()) ui::delayed_tooltip(tab.caption.c_str());
    ui::record_last_item(tab.start ? std::string("tab/Start") : "tab/" + std::to_string(tab.index), true, clicked,
                         tab.caption);
    if (clicked) {
      if (tab.start) clicks.start = true;
      else clicks.switch_to = tab.index;
    }
    // A crisp line of one point.
    dl.AddRectFilled({x + tab_width - s, y0}, {x + tab_width, y1}, ui::to_imu32(tab_edge));
    ImGui::PopID();
  }
  ImGui::PopClipRect();
  for (Intent& i : tab_strip_intents(clicks)) out.push_back(std::move(i));
}

}  // namespace velk
