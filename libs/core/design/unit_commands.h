#pragma once
// The parametric units' commands: cabinet.add, cabinet.set, cabinet.remove, shelf.add,
// shelf.remove, partition.add, partition.remove, countertop.add/set/remove and
// corner.add/set/remove. None checks the geometry it makes: the executor's rebuild refuses
// what cannot be built.
#include <cstdint>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The cabinet whose number is the whole-number parameter `key`; "no cabinet {}" when none has it
// (a number past the 32-bit ids names none).
Result<Cabinet*> cabinet_param(Project& project, const json::Value& params, std::string_view key);

Result<json::Value> add_cabinet(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_cabinet(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_cabinet(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> add_shelf(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_shelf(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> add_partition(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_partition(Project& project, std::string_view name, const json::Value& params);
// A new countertop without its own edge banding takes the one that goes with its material.
Result<json::Value> add_countertop(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_countertop(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_countertop(Project& project, std::string_view name, const json::Value& params);
// Corner units by number; set never changes the number.
Result<json::Value> add_corner(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_corner(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_corner(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
