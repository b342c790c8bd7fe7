#pragma once
// An L-shaped corner unit: two wing sides, a shared L bottom, top and shelves, plinth, backs and doors.
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Appends the unit's parts; errors carry the unit's prefix, and on error nothing is appended.
Status expand_corner_unit(const Project& project, const Corner& corner, std::vector<BuiltPart>& parts);

}  // namespace velk
