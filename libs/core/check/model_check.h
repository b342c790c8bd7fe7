#pragma once
// The model check: everything wrong with a project, or worth a second look, as one list of
// findings in the order Overlap, Fasteners, Hardware, Oversize, Opening, Cutout, Layout, Room.
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/io/reply_records.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The entries of kinds Overlap, Fasteners, Hardware and Oversize for the project's built parts.
std::vector<Issue> check_parts(const Project& project, std::span<const BuiltPart> parts);

// Every entry for the project's built parts (however they were built). Each kind lists at most
// `findings_listed_per_kind` entries and closes with the count of the rest (finding_cap.h).
std::vector<Issue> check_built_model(const Project& project, const std::vector<BuiltPart>& parts);

// Builds the parts once and hands them to every sub-check; the builder's message when the project
// cannot be built. Messages and kinds are English; whoever shows them translates them.
Result<std::vector<Issue>> check_model(const Project& project);

}  // namespace velk
