#pragma once
// The room the kitchen stands in: room.set, room.remove, room.item_add, room.item_set and
// room.item_remove, one handler chosen by the command's name. Every stored room passes its rules.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

Result<json::Value> edit_room(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
