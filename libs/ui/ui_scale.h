#pragma once
// The interface scale: every size given in points goes through pt(). ImGui bakes fonts at one size
// and scales a style only once, so a new scale keeps the base style and font size and makes the
// scaled ones from them; the change shows from the next frame.
#include <imgui.h>

namespace velk::ui {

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
