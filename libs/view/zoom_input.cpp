/*
 * Multiplies the wheel, scroll, toolkit and key zooms of one frame into a single factor for the
 * scale.
 */
#include "view/zoom_input.h"

#include <cmath>

namespace velk {

float zoom_factor(const ZoomInput& input, bool typing) {
  float wheel = 0;
  if (!input.ctrl_held)
    for (const WheelStep& step : input.wheel)
      if (!step.ctrl) wheel += step.dy;
  float keys = 1;
  if (!typing) {
    // Opposite keys cancel here, so "+" and "−" in one frame leave the factor at 1.
    int steps = 0;
    for (const ZoomKeyPress& key : input.keys)
      if (!key.ctrl && !key.command) steps += key.in ? 1 : -1;
    keys = std::pow(0.8f, static_cast<float>(steps));
  }
  return std::exp(-0.002f * (2 * wheel + input.smoothed_scroll_y)) / input.toolkit_zoom * keys;
}

}  // namespace velk
