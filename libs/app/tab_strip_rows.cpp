/*
 * Lays out the document tab strip and works out its scroll and clicks without drawing anything.
 * The entries are built from the app's documents at their unscrolled places; the scroll functions
 * then need just that list and the strip's width, taking the last entry's right edge as the end of
 * the content.
 */
#include "app/tab_strip_rows.h"

#include <algorithm>

#include "app/app.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

std::vector<TabStripEntry> tab_strip_entries(const App& app) {
  std::vector<TabStripEntry> entries;
  float x = tab_strip_tabs_left;
  entries.push_back({.start = true, .caption = translate(msg("Start")), .left = x, .width = start_tab_width,
                     .active = app.show_start_page});
  x += start_tab_width;
  // Start holds entry 0, so document i becomes entry i + 1.
  for (std::size_t i = 0; i < app.documents.size(); ++i) {
    const Document& d = app.documents[i];
    entries.push_back({.index = i,
                       .caption = document_name(d) + (d.changed ? " *" : ""),
                       .left = x,
                       .width = document_tab_width,
                       .active = !app.show_start_page && i == app.active_index});
    x += document_tab_width;
  }
  return entries;
}

bool tab_strip_overflows(const std::vector<TabStripEntry>& entries, float width) {
  // An exact fit is no overflow. An empty list is none either, which keeps the scroll below from
  // asking for its last entry.
  return !entries.empty() && entries.back().left + entries.back().width > width;
}

float tab_strip_tabs_right(const std::vector<TabStripEntry>& entries, float width) {
  return tab_strip_overflows(entries, width) ? width - 2 * tab_scroll_button_width : width;
}

float tab_strip_scroll(const std::vector<TabStripEntry>& entries, float width, float offset,
                       std::optional<std::size_t> reveal) {
  if (!tab_strip_overflows(entries, width)) return 0;
  const float right = tab_strip_tabs_right(entries, width);
  const float room = std::max(0.0f, right - tab_strip_tabs_left);
  // With three documents the tabs end at 682; a strip 500 wide has room for 428, so the most is
  // 682 − 32 − 428 = 222.
  const float most = std::max(0.0f, entries.back().left + entries.back().width - tab_strip_tabs_left - room);
  // A broken offset (not a number) starts from the first tab.
  if (!(offset >= 0)) offset = 0;
  if (reveal && *reveal < entries.size()) {
    const TabStripEntry& e = entries[*reveal];
    const float least_for_right = e.left + e.width - tab_strip_tabs_left - room;
    const float most_for_left = e.left - tab_strip_tabs_left;
    offset = std::max(offset, least_for_right);
    // The left edge comes second so that it wins for an entry wider than the room. At width 150
    // the room is 78; for entry 5 the right edge asks for 932, the left edge allows 830, and 830
    // stays.
    offset = std::min(offset, most_for_left);
  }
  return std::clamp(offset, 0.0f, most);
}

std::vector<Intent> tab_strip_intents(const TabStripClicks& clicks) {
  std::vector<Intent> out;
  // Start is independent of the other two and goes first.
  if (clicks.start) out.emplace_back(intent::ShowStartPage{});
  if (clicks.close) out.emplace_back(intent::CloseTab{*clicks.close});
  else if (clicks.switch_to) out.emplace_back(intent::SwitchTab{*clicks.switch_to});
  return out;
}

}  // namespace velk
