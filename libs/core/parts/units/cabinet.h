#pragma once
// One cabinet expanded into its parts: carcass, then fronts and inner parts, then its turn.
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Appends the cabinet's parts, marks its fixed front fillers and turns them by its rotation.
// Errors carry the cabinet's prefix; on error nothing is appended.
Status expand_cabinet(const Project& project, const Cabinet& cab, std::vector<BuiltPart>& parts);

// Turns placed parts about the vertical axis through `pivot` and recomputes their world boxes,
// keeping what they belong to.
Status turn_parts(std::span<BuiltPart> parts, double degrees, const Point& pivot);

}  // namespace velk
