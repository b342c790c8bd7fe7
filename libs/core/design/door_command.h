#pragma once
// door.add: a door or a pair of doors with their hinges, sized from the parts that bound the
// opening about a point of the front view, added to the object tree as one new block.
#include <span>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/parts/built_part.h"
#include "core/util/result.h"

namespace velk {

// {"id": n} of the new block.
Result<json::Value> add_door(Project& project, std::string_view name, const json::Value& params);

// Refuses the rectangle when a door or drawer part lies in it; a part that only reaches 1 mm
// into it does not count.
Status check_opening_empty(std::span<const BuiltPart> parts, double left, double right, double bottom, double top);

}  // namespace velk
