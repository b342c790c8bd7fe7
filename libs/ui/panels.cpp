/*
 * Cuts strips off a shrinking free rectangle and opens fixed ImGui windows on them. The order of
 * the cuts decides who gets the corners: a strip spans only what earlier ones left.
 */
#include "ui/panels.h"

#include <algorithm>

namespace velk::ui {

Rect PanelLayout::top(float height) {
  // A negative height takes nothing.
  const float h = std::clamp(height, 0.f, free_.h);
  const Rect r{free_.x, free_.y, free_.w, h};
  free_.y += h;
  free_.h -= h;
  return r;
}

Rect PanelLayout::bottom(float height) {
  const float h = std::clamp(height, 0.f, free_.h);
  // Shrinking first makes y + h the strip's upper edge: from y = 60, h = 840, a strip of 24 leaves
  // 816 and starts at 876.
  free_.h -= h;
  return {free_.x, free_.y + free_.h, free_.w, h};
}

Rect PanelLayout::left(float width) {
  const float w = std::clamp(width, 0.f, free_.w);
  const Rect r{free_.x, free_.y, w, free_.h};
  free_.x += w;
  free_.w -= w;
  return r;
}

Rect PanelLayout::right(float width) {
  const float w = std::clamp(width, 0.f, free_.w);
  free_.w -= w;
  return {free_.x + free_.w, free_.y, w, free_.h};
}

void begin_panel(const char* id, Rect rect, ImVec2 margin, std::optional<Rgba> fill) {
  ImGui::SetNextWindowPos({rect.x, rect.y});
  ImGui::SetNextWindowSize({rect.w, rect.h});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, margin);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  // ImGui's least window size (32) would let a thin strip grow over its neighbours.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  // Pushed even without a fill, so that end_panel can pop one colour in either case.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imvec4(fill.value_or(Rgba{})));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (!fill) flags |= ImGuiWindowFlags_NoBackground;
  ImGui::Begin(id, nullptr, flags);
}

void end_panel() {
  // The styles were pushed before Begin, so they come off after End; the counts must match
  // begin_panel's one colour and four variables.
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(4);
}

}  // namespace velk::ui
