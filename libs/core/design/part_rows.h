#pragma once
// The rows of the `parts` command: what a cutting list needs of each built part.
#include <vector>

#include "core/json/value.h"
#include "core/parts/built_part.h"

namespace velk {

// pos (the part's position label: the user's, else the number the expansion gave it), name, owner,
// material (without its article), length, width and thickness, the cut size laid along the grain.
json::Value part_rows(const std::vector<BuiltPart>& parts);

}  // namespace velk
