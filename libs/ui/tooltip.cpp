/*
 * Times how long one item has been hovered and shows its tooltip once the delay has passed.
 * delayed_tooltip keeps a single HoverDelay in the context's temporary memory and, while the
 * tooltip is still pending, stores the remaining seconds beside it. take_tooltip_wait then removes
 * that value, so a wait is handed out once.
 */
#include "ui/tooltip.h"

#include <imgui_internal.h>

#include "ui/temporary_memory.h"

namespace velk::ui {

bool HoverDelay::due(ImGuiID item, std::uint64_t frame, double now, double delay) {
  // Last reported in frame 10, an item carries on in frame 11 but starts afresh in frame 12; a
  // frame number that runs backwards also restarts the wait.
  if (item != item_ || frame > last_frame_ + 1 || frame < last_frame_) {
    item_ = item;
    since_ = now;
  }
  last_frame_ = frame;
  return now - since_ >= delay;
}

double HoverDelay::left(double now, double delay) const { return since_ + delay - now; }

void tooltip_after(HoverDelay& delay, double seconds, const char* text) {
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  if (delay.due(ImGui::GetItemID(), static_cast<std::uint64_t>(ImGui::GetFrameCount()), ImGui::GetTime(), seconds)) {
    ImGui::SetTooltip("%s", text);
  }
}

namespace {
// One hover at a time: the delay and the wait are the context's, not a widget's.
constexpr ImGuiID delay_key = 0x1c0a7e12u, wait_key = 0x1c0a7e13u;
}  // namespace

void delayed_tooltip(const char* text) {
  IdMemory& memory = temporary_memory();
  if (!memory.get<HoverDelay>(delay_key)) memory.put(delay_key, HoverDelay{});
  HoverDelay& delay = *memory.get<HoverDelay>(delay_key);
  tooltip_after(delay, hover_tooltip_delay, text);
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
    const double left = delay.left(ImGui::GetTime(), hover_tooltip_delay);
    if (left > 0) memory.put(wait_key, left);
  }
}

std::optional<double> take_tooltip_wait() { return temporary_memory().take<double>(wait_key); }

}  // namespace velk::ui
