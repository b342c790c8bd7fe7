#pragma once
// cabinet.explode, corner.explode and countertop.explode: whichever cabinet, corner unit or
// countertop carries the number becomes a block of free panels (with a cabinet's hardware
// models and the fasteners that joined its parts), so that its parts can be edited one by one.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"
#include "core/parts/joints/fastener_plan.h"
#include <vector>
#include <span>
#include <optional>

namespace velk {

// {"id": n}: the exploded unit's number, which the new block carries.
Result<json::Value> explode_unit(Project& project, std::string_view name, const json::Value& params);

// The fastener instances for the joints of an exploded unit whose two parts both became panels
// (`new_panel_ids` per part index), numbered from `next` on, which advances.
std::vector<FastenerInst> joint_fasteners(std::span<const PlannedFastener> joints,
                                          std::span<const std::optional<Id>> new_panel_ids, Id& next);

}  // namespace velk
