#pragma once
// kitchen.plan: where kitchen.run would put everything, worked out on a private copy, so the
// project never changes: the wall runs with their lengths and free lengths, the room's items
// measured the same way, and the layout notes.
#include <span>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

Result<json::Value> plan_kitchen(const Project& project, const json::Value& params);

// One object per room item: name, kind, wall, from, to, bottom, top and depth (how far it reaches
// into the room).
json::Array plan_room_items(std::span<const Item> items);

Result<json::Value> kitchen_plan_command(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
