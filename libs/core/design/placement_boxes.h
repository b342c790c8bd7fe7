#pragma once
// The world boxes the placement commands look at: the boxes of one object's built parts, of a
// molding's path, of the selected objects, and the obstacles that a push stops at. Lists keep
// the order in which their boxes are made; nothing is merged or dropped.
#include <optional>
#include <span>
#include <vector>

#include "core/geometry/frames.h"
#include "core/model/project.h"
#include "core/parts/built_part.h"

namespace velk {

// The box of every part whose owner or panel is `id`, in parts order.
std::vector<Box> object_part_boxes(std::span<const BuiltPart> parts, Id id);

// One box per straight run of a molding path: the body lies to the left of the run seen from
// above, `size` = [height, depth], the first point's height for the whole run.
std::vector<Box> path_segments(std::span<const Point> path, const Pair& size);

// The boxes of one object: its part boxes; for a cabinet standing above its own position (on
// legs) also the space below its lowest part; for a molding its path boxes.
std::vector<Box> object_boxes(const Project& project, std::span<const BuiltPart> parts, Id id);

// `object_boxes` of each selected id, in order, joined.
std::vector<Box> selection_boxes(const Project& project, std::span<const BuiltPart> parts, std::span<const Id> ids);

// The boxes of every part whose owner and panel are both outside the selection.
std::vector<Box> obstacle_part_boxes(std::span<const BuiltPart> parts, std::span<const Id> ids);

// The path boxes of every molding outside the selection, moldings in order.
std::vector<Box> obstacle_molding_boxes(const SharedList<Molding>& moldings, std::span<const Id> ids);

// The box of each item of the room, in order; none without a room.
std::vector<Box> room_item_boxes(const std::optional<Room>& room);

}  // namespace velk
