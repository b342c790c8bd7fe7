#pragma once
// The project's hardware counted by name: fasteners by their definitions' items, then the tree's
// hardware models and the cabinets' hardware one piece each.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

struct HardwareRow {
  std::string name;
  std::uint64_t count = 0;
  bool operator==(const HardwareRow&) const = default;
};

// One row per name (exact text), sorted by the name's bytes. Fails with the fastener plan's message.
// `parts` are the project's built parts; where the store in use last built this very project, the
// units' fasteners are counted as that build planned them, and only the instances' are planned.
Result<std::vector<HardwareRow>> collect_hardware(const Project& project, std::span<const BuiltPart> parts);

// collect_hardware over the project's freshly built parts; fails with the builder's message.
Result<std::vector<HardwareRow>> list_hardware(const Project& project);

}  // namespace velk
