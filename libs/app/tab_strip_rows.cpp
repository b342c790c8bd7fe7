#include "app/tab_strip_rows.h"

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

std::vector<TabStripEntry> tab_strip_entries(const App& app) {
  std::vector<TabStripEntry> entries;
  float x = 32;
  entries.push_back({.start = true, .caption = translate(msg("Start")), .left = x, .width = 110,
                     .active = app.show_start_page});
  x += 110;
  for (std::size_t i = 0; i < app.documents.size(); ++i) {
    const Document& d = app.documents[i];
    entries.push_back({.index = i,
                       .caption = document_name(d) + (d.changed ? " *" : ""),
                       .left = x,
                       .width = 180,
                       .active = !app.show_start_page && i == app.active_index});
    x += 180;
  }
  return entries;
}

std::vector<Intent> tab_strip_intents(const TabStripClicks& clicks) {
  std::vector<Intent> out;
  if (clicks.start) out.emplace_back(intent::ShowStartPage{});
  if (clicks.close) out.emplace_back(intent::CloseTab{*clicks.close});
  else if (clicks.switch_to) out.emplace_back(intent::SwitchTab{*clicks.switch_to});
  return out;
}

}  // namespace velk
