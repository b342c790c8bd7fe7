#pragma once
// The object tree's free panels as built parts, in world coordinates.
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Blocks deeper than this refuse the tree rather than walk on without end.
inline constexpr std::size_t max_tree_depth = 256;

// Appends one part per free panel of `objects` and of their blocks, in stored order. Every part
// carries `top_id` as its object. The first error stops the walk; parts appended before it stay.
Status build_tree_parts(const Project& project, Id top_id, const std::vector<Object>& objects,
                        const Frame& parent, std::vector<BuiltPart>& parts);

// The panel's facings with their materials looked up; the first missing one is the error.
Result<std::vector<PartFacing>> resolve_facings(const Project& project, const FreePanel& panel);

}  // namespace velk
