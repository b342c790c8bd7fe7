#pragma once
// A cabinet's carcass: sides, bottom, top or rails, plinth, partitions, shelves and back.
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/units/cabinet_measures.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Checks the cabinet, appends its carcass parts and returns what its fronts need. Messages are
// bare: the expansion puts the cabinet's prefix before them.
Result<CabinetMeasures> build_cabinet_carcass(const Project& project, const Cabinet& cab,
                                              std::vector<BuiltPart>& parts);

}  // namespace velk
