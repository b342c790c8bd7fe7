#pragma once
// Removing one object by id, whatever kind it is.
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Removes every cabinet, corner unit, countertop and molding with that id and every occurrence of
// the id in `kitchen_built`, so a stale id can never make the kitchen layout remove a later object;
// when none of the four lists changed, takes the object out of the tree, with everything under it.
// "no object {}" when nothing has the id.
Status remove_by_id(Project& project, Id id);

}  // namespace velk
