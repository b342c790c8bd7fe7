#include "ui/tooltip.h"

#include <imgui_internal.h>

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

}  // namespace velk::ui
