#pragma once
// The parts builder's single entry point: a whole project turned into its parts.
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Cabinets (carcass, then fronts), corner units, the object tree and countertops, in project
// order; then their holes, then position numbers. The first error refuses the whole project; the
// project is never changed and the same project always gives the same list.
Result<std::vector<BuiltPart>> expand_parts(const Project& project);

}  // namespace velk
