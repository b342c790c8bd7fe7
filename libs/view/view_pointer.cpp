/*
 * Turns each frame's pointer facts into hovers, clicks and drags by comparing them with the track
 * that the caller keeps between frames. The frames must come in order with the same track, since a
 * press exists only as the change from one frame to the next.
 */
#include "view/view_pointer.h"

#include <cmath>

namespace velk {

namespace {
constexpr float drag_distance = 3;
constexpr double drag_hold_seconds = 0.8;
}  // namespace

ViewResponse view_response(PointerTrack& track, const ViewRect& area, const PointerFacts& facts) {
  ViewResponse r;
  r.latest = facts.position;
  r.hovered = facts.position && area.contains(*facts.position);
  r.ctrl = facts.ctrl;
  r.shift = facts.shift;
  r.alt = facts.alt;
  r.command = facts.command;
  r.time = facts.time;
  // Reads the previous frame's position, so it must come before `track.last` is replaced below;
  // the frame a press begins in has no delta.
  if (track.pressed && facts.position && track.last)
    r.delta = {facts.position->x - track.last->x, facts.position->y - track.last->y};

  // A button already held when the pointer enters the view starts no press, because `was_down` is
  // kept up outside the view too.
  const bool went_down = facts.primary_down && !track.was_down;
  if (went_down && r.hovered) {
    track.pressed = true;
    track.dragging = false;
    track.press = *facts.position;
    track.press_time = facts.time;
  }
  if (track.pressed) {
    r.press = track.press;
    if (facts.primary_down && !track.dragging) {
      const bool moved = facts.position && std::hypot(facts.position->x - track.press.x,
                                                      facts.position->y - track.press.y) >= drag_distance;
      if (moved || facts.time - track.press_time >= drag_hold_seconds) {
        track.dragging = true;
        r.drag_started = true;
      }
    }
    if (!facts.primary_down) {
      // The drag is tested first, so ending one inside the view is no click as well.
      if (track.dragging) r.drag_stopped = true;
      else if (r.hovered) r.clicked = true;
      track.pressed = track.dragging = false;
    }
  }
  // Read after the release has cleared it: the frame that reports `drag_stopped` has `dragged`
  // false.
  r.dragged = track.dragging;
  r.secondary_clicked = facts.secondary_released && r.hovered;
  track.was_down = facts.primary_down;
  // Kept only while a press lasts, so that a pointer merely passing over leaves the state as it was.
  track.last = track.pressed ? facts.position : std::nullopt;
  return r;
}

}  // namespace velk
