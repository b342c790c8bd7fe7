#pragma once
// The document tab strip as data: the Start entry and one entry per document with its caption,
// place and whether it is the active one; and which intent the strip's clicks of a frame make.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"

namespace velk {

struct App;

// Points: the strip grows with the interface scale.
inline constexpr float tab_strip_tabs_left = 32, start_tab_width = 110, document_tab_width = 180;
// The two buttons that scroll the tabs when they do not all fit, at the strip's right end.
inline constexpr float tab_scroll_button_width = 20;

struct TabStripEntry {
  bool start = false;     // the Start entry; else document `index`
  std::size_t index = 0;
  std::string caption;    // shown and as the hover text
  float left = 0, width = 0;  // from the strip's left edge
  bool active = false;
};

// The entries in strip order, laid out without gaps from 32 points in.
std::vector<TabStripEntry> tab_strip_entries(const App& app);

// How far the tabs are scrolled to the left (points) when the strip is `width` wide: the offset
// kept between 0 and the least that shows the last tab, and, for `reveal` (an index into the
// entries), the nearest one that shows that whole entry (its left edge when it is wider than the
// room). Without an overflow the tabs are not scrolled.
float tab_strip_scroll(const std::vector<TabStripEntry>& entries, float width, float offset,
                       std::optional<std::size_t> reveal);
// Whether the tabs need more room than the strip has, so the scroll buttons show.
bool tab_strip_overflows(const std::vector<TabStripEntry>& entries, float width);
// The right end of the room the tabs are shown in: the strip's width less the scroll buttons.
float tab_strip_tabs_right(const std::vector<TabStripEntry>& entries, float width);

// What the strip's clicks of one frame asked for.
struct TabStripClicks {
  bool start = false;
  std::optional<std::size_t> switch_to, close;
};
// A close wins over a switch, so closing an inactive tab never switches to it first.
std::vector<Intent> tab_strip_intents(const TabStripClicks& clicks);

}  // namespace velk
