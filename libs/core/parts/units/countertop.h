#pragma once
// A countertop: one flat part, a rectangle or an L with a wing, with sink and hob cut-outs.
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The "Countertop" part, placed and turned; errors are bare (the caller adds the prefix).
Result<BuiltPart> build_countertop(const Project& project, const Countertop& top);

// Appends the countertop's part; errors carry the countertop's prefix.
Status expand_countertop(const Project& project, const Countertop& top, std::vector<BuiltPart>& parts);

}  // namespace velk
