#pragma once
// A cabinet's oven shelf and panel, drawer fronts and boxes, blind panel, doors and handle check.
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/units/cabinet_measures.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// An oven unit's bottom, oven shelf and front panel, made in the bottom's place.
Status build_oven_unit_parts(const Project& project, const Cabinet& cab, const CabinetMeasures& m,
                             std::vector<BuiltPart>& parts);

// The fronts and drawer boxes after the carcass; fails when a handle does not fit its front.
Status build_cabinet_fronts(const Project& project, const Cabinet& cab, const CabinetMeasures& m,
                            std::vector<BuiltPart>& parts);

}  // namespace velk
