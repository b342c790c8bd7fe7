#pragma once
// The Room window's body: a new room's sizes, or the room's sizes, its items and the add row.
// Every field edits the working copy; the buttons queue their commands for the frame to run.
#include <optional>

#include "app/room_window.h"

namespace velk {

// A length field in mm: dragged 5 mm per point, or clicked once to type a number or a formula;
// always within 0 to 100000.
struct MmDragResponse {
  bool changed = false;
  bool active = false;  // being dragged or typed into
};
MmDragResponse mm_drag_value(const char* id, double& value);

// `project_room` is a copy of the active project's room; `edit` its working copy (none without a
// room).
void show_room_window(const std::optional<Room>& project_room, Room* edit, RoomWindowState& state, RoomWindowFrame& frame);

}  // namespace velk
