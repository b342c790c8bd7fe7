#pragma once
// The Room window's decisions: the commands its buttons raise, the working copy of the room and
// the commit of that copy as one `room.set` once the user lets go of the fields.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/room_window_state.h"
#include "app/window_intents.h"
#include "core/model/project.h"

namespace velk {

// The lengths of the window lie between these, in mm.
inline constexpr double room_length_min = 0;
inline constexpr double room_length_max = 100000;

// What the window asked for in one frame.
struct RoomWindowFrame {
  std::vector<intent::RunCommand> queue;
  bool busy = false;  // a field was dragged or held the keyboard
  bool operator==(const RoomWindowFrame&) const = default;
};

// "Create the room": the new room's three sizes.
intent::RunCommand create_room_command(const std::array<double, 3>& size);
// "Add": a new item of the kind at 0 mm along the wall; the interpreter fills its sizes.
intent::RunCommand add_room_item_command(ItemKind kind, Side wall);
intent::RunCommand remove_room_item_command(std::size_t index);
intent::RunCommand remove_room_command();

// The names the window shows for the walls and the kinds (English, translated where drawn).
std::string_view side_label(Side side);
std::string_view item_kind_label(ItemKind kind);

// The working copy of the active document's room, made when none is there; a copy of another
// document's room is dropped first. None while the document has no room or no own project.
Room* room_working_copy(App& app);
// The same on a copy of the window's state, for the drawing: `serial` is the active document's
// (0 while it has none, and the copy is tied to it when the frame is applied).
Room* room_working_copy(RoomWindowState& state, const Project* project, std::uint64_t serial);

// The whole working copy as `room.set`, when it differs from the project's room; none for an
// unchanged copy.
std::optional<intent::RunCommand> room_commit_command(const Room& edit, const std::optional<Room>& project_room);

// After the window was drawn: the commit rule (an idle frame with nothing queued sends the changed
// copy), the copy dropped once anything is queued or the window closed, then the queue run in order.
void finish_room_window(App& app, bool open, RoomWindowFrame frame, bool pointer_down);

}  // namespace velk
