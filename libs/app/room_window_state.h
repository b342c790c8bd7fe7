#pragma once
// The Room window's state: what a new room and a new item start from, and the working copy of the
// room while an edit is under way. The window's, not a document's: kept for the run, never saved.
#include <array>
#include <cstdint>
#include <optional>

#include "core/model/room.h"

namespace velk {

struct RoomWindowState {
  // Back wall length, side wall length and height offered for a new room, in mm.
  std::array<double, 3> new_room_size = {3000, 2500, 2700};
  ItemKind new_item_kind = ItemKind::Window;
  Side new_item_wall = Side::Back;
  // The room being edited and the document it was copied from; none while nothing is edited.
  std::optional<Room> room_edit;
  std::uint64_t edit_document = 0;
  bool operator==(const RoomWindowState&) const = default;
};

}  // namespace velk
