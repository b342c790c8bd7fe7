#pragma once
// The factor by which one frame's input multiplies a view's scale: the mouse wheel, the "+" and
// "−" keys and the toolkit's smoothed scroll and pinch zoom, as plain facts of the frame.
#include <vector>

namespace velk {

struct WheelStep {
  float dy = 0;  // vertical delta of one wheel event
  bool ctrl = false;
};

struct ZoomKeyPress {
  bool in = true;  // "+" or "=" zooms in, "−" out
  bool ctrl = false, command = false;
};

struct ZoomInput {
  std::vector<WheelStep> wheel;
  bool ctrl_held = false;
  std::vector<ZoomKeyPress> keys;
  float smoothed_scroll_y = 0;  // the toolkit's smoothed vertical scroll of the frame
  float toolkit_zoom = 1;       // the multi-touch zoom, else the Ctrl+wheel and pinch zoom
};

// Below 1 brings the model closer. While a text field has the keyboard the keys do nothing, and
// Ctrl or Cmd with a key is the toolkit's own zoom.
float zoom_factor(const ZoomInput& input, bool typing);

}  // namespace velk
