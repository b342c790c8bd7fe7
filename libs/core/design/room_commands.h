#pragma once
// The room the kitchen stands in: room.set, room.remove, room.item_add, room.item_set and
// room.item_remove. Every stored room passes its rules.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// room.set {width?, depth?, …}: a new room needs width and depth.
Result<json::Value> set_room(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_room(Project& project, std::string_view name, const json::Value& params);
// room.item_add {kind, wall, at, …} → {index}; room.item_set {index, …}; room.item_remove {index}.
Result<json::Value> add_room_item(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_room_item(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_room_item(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
