#pragma once
// One response over a whole view, made from the pointer's plain facts of each frame: where it is,
// whether the primary button is down, whether the secondary one was released. A press that moves
// 3 points or more, or is held 0.8 s, is a drag; a press released before that is a click.
#include <optional>

#include "view/camera.h"
#include "view/front_projection.h"

namespace velk {

// The pointer as the toolkit reports it in one frame.
struct PointerFacts {
  std::optional<ScreenPoint> position;  // none when the pointer is outside the window
  bool primary_down = false;
  bool secondary_released = false;
  bool ctrl = false, shift = false, alt = false, command = false;
  double time = 0;  // seconds of the toolkit's clock
  bool operator==(const PointerFacts&) const = default;
};

// What the response keeps between frames.
struct PointerTrack {
  bool was_down = false;
  bool pressed = false;   // the primary press began inside the view
  bool dragging = false;
  ScreenPoint press;
  double press_time = 0;
  std::optional<ScreenPoint> last;  // while pressed
  bool operator==(const PointerTrack&) const = default;
};

// The response of one frame.
struct ViewResponse {
  bool hovered = false;  // the pointer lies inside the view
  std::optional<ScreenPoint> latest;
  std::optional<ScreenPoint> press;  // of the primary button, while it counts
  bool clicked = false;              // primary
  bool secondary_clicked = false;
  bool drag_started = false;
  bool dragged = false;  // a drag goes on after this frame
  bool drag_stopped = false;
  ScreenPoint delta;  // the pointer's movement since the last frame of a press
  bool ctrl = false, shift = false, alt = false, command = false;
  double time = 0;
  bool any_modifier() const { return ctrl || shift || alt || command; }
};

ViewResponse view_response(PointerTrack& track, const ViewRect& area, const PointerFacts& facts);

}  // namespace velk
