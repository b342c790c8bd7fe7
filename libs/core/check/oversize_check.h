#pragma once
// The "Oversize" entries of the model check: parts whose blank does not fit the usable sheet of
// their material.
#include <optional>
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/io/reply_records.h"
#include "core/model/project.h"

namespace velk {

// The entry of part `index` when its blank (band trims taken off) fits its material's sheet less
// the trim on every edge in neither allowed direction; none when it fits or when no material has
// the part's material name and exactly its thickness.
std::optional<Issue> oversize_issue(const Project& project, const BuiltPart& part, std::size_t index);

// Part by part in list order.
std::vector<Issue> oversize_issues(const Project& project, std::span<const BuiltPart> parts);

}  // namespace velk
