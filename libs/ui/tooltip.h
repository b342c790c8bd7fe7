#pragma once
// Tooltips after a hover delay: ImGui 1.86 shows them at once.
#include <imgui.h>

#include <cstdint>

namespace velk::ui {

// Remembers which item has been hovered since when. An item counts as hovered without a break
// while it is reported in consecutive frames.
class HoverDelay {
 public:
  // True once the item has been hovered for `delay` seconds; call in each frame it is hovered.
  bool due(ImGuiID item, std::uint64_t frame, double now, double delay);

 private:
  ImGuiID item_ = 0;
  std::uint64_t last_frame_ = 0;
  double since_ = 0;
};

// The last item's tooltip with the text, once it has been hovered long enough (disabled items too).
void tooltip_after(HoverDelay& delay, double seconds, const char* text);

}  // namespace velk::ui
