#pragma once
// The interface scale: every size given in points goes through pt(). ImGui bakes fonts at one size
// and scales a style only once, so a new scale keeps the base style and font size and makes the
// scaled ones from them; the change shows from the next frame.
#include <imgui.h>

namespace velk::ui {

// The interface scale the current ImGui context draws at, 1 until one is set: every size given in
// points is that many points times it. A scale that is not a positive number is ignored.
float interface_scale();
void set_interface_scale(float scale);
inline float pt(float points) { return points * interface_scale(); }
inline ImVec2 pt(ImVec2 points) {
  const float s = interface_scale();
  return {points.x * s, points.y * s};
}

// A window's size given in points, at the scale, and no larger than what the display leaves
// right of and below `at` less `margin` on those sides; a 0 stays 0 (the window fits its
// contents).
ImVec2 fitted_window_size(ImVec2 points, float scale, ImVec2 at, ImVec2 display, float margin);
// The same at the current scale and display, the margin 8 points.
ImVec2 first_window_size(ImVec2 points, ImVec2 at);
// The most the named window may grow to when it fits its contents, so that it stays on the
// display: any width, and the height down to 8 points above the display's bottom from where the
// window is (where ImGui first puts a window before it was shown).
ImVec2 most_window_size(const char* window_name);

class UiScale {
 public:
  UiScale(const ImGuiStyle& base_style, float base_font_size) : base_(base_style), base_font_size_(base_font_size) {}

  float scale() const { return scale_; }
  float pt(float points) const { return points * scale_; }
  float font_size() const { return base_font_size_ * scale_; }

  // The scale: the setting times the screen's own scale; one that is not a positive number is
  // ignored. True when it changed.
  bool set(float setting, float screen_scale = 1);
  // The base style with every size scaled.
  ImGuiStyle style() const;

 private:
  ImGuiStyle base_;
  float base_font_size_;
  float scale_ = 1;
};

}  // namespace velk::ui
