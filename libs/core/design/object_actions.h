#pragma once
// The object actions: object.move, object.copy, object.rotate, object.mirror, object.remove,
// block.create and block.explode, one handler for all seven, and the moving and copying of one
// object that the placement commands share. Objects never jump in the world: a vector is given
// in world axes, and a tree object moved, copied, grouped or ungrouped keeps its world place.
#include <cstdint>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Runs one of the seven actions by its name on the project (the executor's working copy).
Result<json::Value> run_action(Project& project, std::string_view name, const json::Value& params);

// Moves the unit, molding or tree object with that id by the world vector d; a tree object's
// frame origin takes d turned into its parent block's axes. Coordinates within 1e-9 of a whole
// number become that number. "no object {}" when nothing movable has the id.
Status move_object(Project& project, Id id, const Point& d);

// Copies the object with that id: a unit or molding to the end of its own list, a tree object
// (with everything under it) to the end of its parent's children, so its frame means the same.
// New ids run from `next` on (a block first, then its contents depth-first) and `next` advances,
// so many copies need no walk of the project each. Gives the copy's id.
Result<Id> copy_object(Project& project, Id id, std::uint64_t& next);

}  // namespace velk
