#include "ui/tooltip.h"

#include <imgui_internal.h>

#include "ui/temporary_memory.h"

namespace velk::ui {

bool HoverDelay::due(ImGuiID item, std::uint64_t frame, double now, double delay) {
  if (item != item_ || frame > last_frame_ + 1 || frame < last_frame_) {
    item_ = item;
    since_ = now;
  }
  last_frame_ = frame;
  return now - since_ >= delay;
}

void tooltip_after(HoverDelay& delay, double seconds, const char* text) {
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  if (delay.due(ImGui::GetItemID(), static_cast<std::uint64_t>(ImGui::GetFrameCount()), ImGui::GetTime(), seconds)) {
    ImGui::SetTooltip("%s", text);
  }
}

void delayed_tooltip(const char* text) {
  constexpr ImGuiID key = 0x1c0a7e12u;  // one hover at a time: the delay is the context's, not a widget's
  IdMemory& memory = temporary_memory();
  if (!memory.get<HoverDelay>(key)) memory.put(key, HoverDelay{});
  tooltip_after(*memory.get<HoverDelay>(key), hover_tooltip_delay, text);
}

}  // namespace velk::ui
