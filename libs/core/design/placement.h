#pragma once
// Placing whole objects by the boxes of their built parts: object.to_wall (against a room wall),
// object.height (above the floor), object.align (beside or in line with another object) and
// object.push (until something stops it). Objects move the way object.move moves them.
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "core/geometry/frames.h"
#include "core/io/args.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/parts/built_part.h"
#include "core/util/result.h"

namespace velk {

// One placing with its command's parameters.
using PlaceCommand = Result<json::Value> (*)(Project& project, const PlaceArgs& args);

// What the four commands share: reads the parameters (their errors behind the command's name),
// refuses an empty list of ids, then places.
Result<json::Value> place_objects(Project& project, std::string_view name, const json::Value& params, PlaceCommand place);

// object.to_wall, object.height and object.push reply {"d": [dx, dy, dz]}, object.align null.
Result<json::Value> place_to_wall(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> place_at_height(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> align_objects(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> push_objects(Project& project, std::string_view name, const json::Value& params);

// (axis 0 x, 1 y, 2 z; sign -1 or +1) of "left", "right", "down"/"bottom", "up"/"top", "back", "front".
Result<std::pair<int, int>> parse_direction(std::string_view word);

// The smallest box holding every box of the ids; refused when none has a box.
Result<Box> objects_box(const Project& project, std::span<const BuiltPart> parts, std::span<const Id> ids);

// Moves each id by the world vector, in order; nothing when the vector is (almost) zero.
Status move_objects(Project& project, std::span<const Id> ids, const Point& d);

// How far the moving boxes can go along the axis in the sign's direction before one of them
// meets an obstacle it overlaps across the push (by more than 0.01 mm on both other axes);
// obstacles it already overlaps along the axis are passed through. Infinite when nothing is in
// the way. The obstacles are sorted once, so a box is compared only with those near it across
// the push; `compared`, when given, counts those comparisons.
double push_distance(std::span<const Box> moving, std::span<const Box> obstacles, int axis, int sign,
                     std::size_t* compared = nullptr);

}  // namespace velk
