#pragma once
// What the model check reports about hardware and fasteners: holes that enter no panel, and
// fastener instances whose panels are gone or no longer meet. The project forms build the parts
// themselves and give nothing when the project cannot be built, since that failure is reported
// on its own; the forms that take the built parts let one check build them once.
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/model/project.h"

namespace velk {

struct FastenerProblem {
  Id fastener = 0;
  std::string message;
  bool operator==(const FastenerProblem&) const = default;
};

// The hardware items with holes that enter no panel, in the order of the hardware collection.
std::vector<StrayRow> stray_hardware_holes(const Project& project);
std::vector<StrayRow> stray_hardware_holes(const Project& project, std::span<const BuiltPart> parts);

// One entry per fastener instance whose panels are missing or do not meet, in the order of the
// project's fasteners.
std::vector<FastenerProblem> fastener_problems(const Project& project);
std::vector<FastenerProblem> fastener_problems(const Project& project, std::span<const BuiltPart> parts);

}  // namespace velk
