/*
 * Holds the interface scale and sizes windows by it. The free functions keep one float in the
 * current context's temporary memory, while UiScale works out a scale from the setting and the
 * screen. UiScale::set does not touch the context's value; only set_interface_scale writes it.
 */
#include "ui/ui_scale.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ui/temporary_memory.h"

namespace velk::ui {

namespace {
ImGuiID scale_key() { return ImHashStr("velk/interface_scale"); }
}  // namespace

float interface_scale() {
  if (!ImGui::GetCurrentContext()) return 1;
  const float* kept = temporary_memory().get<float>(scale_key());
  return kept ? *kept : 1;
}

void set_interface_scale(float scale) {
  if (!std::isfinite(scale) || scale <= 0 || !ImGui::GetCurrentContext()) return;
  temporary_memory().put(scale_key(), scale);
}

bool UiScale::set(float setting, float screen_scale) {
  // An unchanged product returns false as well as a broken one, so true means there are new sizes
  // to apply.
  const float s = setting * screen_scale;
  // The settings keep their own range; a broken factor must not collapse or blow up the window.
  if (!std::isfinite(s) || s <= 0 || s == scale_) return false;
  scale_ = s;
  return true;
}

ImVec2 fitted_window_size(ImVec2 points, float scale, ImVec2 at, ImVec2 display, float margin) {
  const auto fitted = [&](float length, float from, float room) {
    // 400 points at scale 1.5 ask for 600; from 60 on a 600 display with margin 12 only 528
    // remain, so 528 wins.
    if (length <= 0) return 0.0f;
    // A display smaller than the margins still leaves the window one point.
    return std::max(1.0f, std::min(length * scale, room - from - margin));
  };
  return {fitted(points.x, at.x, display.x), fitted(points.y, at.y, display.y)};
}

ImVec2 first_window_size(ImVec2 points, ImVec2 at) {
  return fitted_window_size(points, interface_scale(), at, ImGui::GetIO().DisplaySize, pt(8));
}

ImVec2 most_window_size(const char* window_name) {
  const ImGuiWindow* window = ImGui::FindWindowByName(window_name);
  const ImVec2 at = window ? window->Pos : ImVec2{60, 60};
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  return {FLT_MAX, std::max(1.0f, display.y - at.y - pt(8))};
}

ImGuiStyle UiScale::style() const {
  // ScaleAllSizes multiplies in place, so it works on a copy; scaling base_ itself would compound
  // with each call.
  ImGuiStyle s = base_;
  s.ScaleAllSizes(scale_);
  return s;
}

}  // namespace velk::ui
