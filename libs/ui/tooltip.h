#pragma once
// Tooltips after a hover delay: ImGui 1.86 shows them at once.
#include <imgui.h>

#include <cstdint>
#include <optional>

namespace velk::ui {

// How long the pointer rests on an item before its tooltip shows, in seconds.
inline constexpr double hover_tooltip_delay = 0.15;

// Remembers which item has been hovered since when. An item counts as hovered without a break
// while it is reported in consecutive frames.
class HoverDelay {
 public:
  // True once the item has been hovered for `delay` seconds; call in each frame it is hovered.
  bool due(ImGuiID item, std::uint64_t frame, double now, double delay);
  // Seconds until the item last reported is due (negative once it is).
  double left(double now, double delay) const;

 private:
  ImGuiID item_ = 0;
  std::uint64_t last_frame_ = 0;
  double since_ = 0;
};

// The last item's tooltip with the text, once it has been hovered long enough (disabled items too).
void tooltip_after(HoverDelay& delay, double seconds, const char* text);
// The same after `hover_tooltip_delay`, with the delay kept in the context's temporary memory.
void delayed_tooltip(const char* text);
// How long until a tooltip hovered in this frame is due, when one is waiting: the window must
// draw again then, even without input. Taken once per frame.
std::optional<double> take_tooltip_wait();

}  // namespace velk::ui
