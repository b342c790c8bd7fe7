#pragma once
// The room's own rules, the space its items take, and the "Room" entries of the model check:
// units through a wall or the ceiling, over a window or door, into a pipe or column.
#include <cstddef>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/geometry/frames.h"
#include "core/io/reply_records.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Refuses sizes that are not above 0 or look like centimetres or metres (below 500), a negative
// wall, and items with bad sizes or that do not fit their wall, the room's height or its extent
// across the wall (each within 0.5 mm). The first failure is returned.
Status validate_room(const Room& room);

// The world box an item takes: along its wall from `at`, `bottom` up, and from `off` to
// `off` + `depth` out from the wall face into the room.
Box room_item_box(const Room& room, const Item& item);

// The display name of a top-level object: a cabinet's, corner unit's, countertop's, molding's or
// tree object's name, else the translated "Block {}".
std::string object_name_by_id(const Project& project, Id id);

// Those of `indices` whose part's world box overlaps `box` by more than 0.5 mm on every axis.
std::vector<std::size_t> parts_in_box(const std::vector<std::size_t>& indices, const std::vector<BuiltPart>& parts,
                                      const Box& box);

// The "Room" entries for the built parts of the project, unit by unit (a unit being the parts
// of one top-level object); none without a room. Messages are English.
std::vector<Issue> check_room(const Project& project, const std::vector<BuiltPart>& parts);

}  // namespace velk
