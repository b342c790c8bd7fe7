#include "ui/ui_scale.h"

#include <cmath>

namespace velk::ui {

bool UiScale::set(float setting, float screen_scale) {
  const float s = setting * screen_scale;
  // The settings keep their own range; a broken factor must not collapse or blow up the window.
  if (!std::isfinite(s) || s <= 0 || s == scale_) return false;
  scale_ = s;
  return true;
}

ImGuiStyle UiScale::style() const {
  ImGuiStyle s = base_;
  s.ScaleAllSizes(scale_);
  return s;
}

}  // namespace velk::ui
