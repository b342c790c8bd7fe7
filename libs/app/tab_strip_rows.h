#pragma once
// The document tab strip as data: the Start entry and one entry per document with its caption,
// place and whether it is the active one; and which intent the strip's clicks of a frame make.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/intent.h"

namespace velk {

struct TabStripEntry {
  bool start = false;     // the Start entry; else document `index`
  std::size_t index = 0;
  std::string caption;    // shown and as the hover text
  float left = 0, width = 0;  // from the strip's left edge
  bool active = false;
};

// The entries in strip order, laid out without gaps from 32 points in.
std::vector<TabStripEntry> tab_strip_entries(const App& app);

// What the strip's clicks of one frame asked for.
struct TabStripClicks {
  bool start = false;
  std::optional<std::size_t> switch_to, close;
};
// A close wins over a switch, so closing an inactive tab never switches to it first.
std::vector<Intent> tab_strip_intents(const TabStripClicks& clicks);

}  // namespace velk
