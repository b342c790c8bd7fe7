#pragma once
// The commands that change what a project holds besides its units and panels: its name, the guide
// lines parts snap to, the molding runs and the collections (model lines) kept with the prices.
// Each has the dispatcher's handler form and changes the working copy it is given.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// project.rename {name}: any text, the empty one too.
Result<json::Value> rename_project(Project& project, std::string_view name, const json::Value& params);

// guide.add {axis, at} → {index}: a line within 0.5 mm of one on the same axis is that line.
Result<json::Value> add_guide(Project& project, std::string_view name, const json::Value& params);
// guide.set {at, index}: a line moved within 0.5 mm of another on its axis merges into it.
Result<json::Value> set_guide(Project& project, std::string_view name, const json::Value& params);
// guide.remove {index}; guide.clear.
Result<json::Value> remove_guide(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> clear_guides(Project& project, std::string_view name, const json::Value& params);

// molding.add {kind, ...record} → {id}, molding.set {id, ...fields}, molding.remove {id}; every
// molding of the project must pass its rules afterwards.
Result<json::Value> add_molding(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_molding(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_molding(Project& project, std::string_view name, const json::Value& params);

// collection.save {name, ...record}: its materials and bandings must be the project's.
Result<json::Value> save_collection(Project& project, std::string_view name, const json::Value& params);
// collection.remove {name}: every collection of that name.
Result<json::Value> remove_collection(Project& project, std::string_view name, const json::Value& params);
// collection.apply {name, ids?} → {changed}: onto the cabinets and countertops, all or those listed.
Result<json::Value> apply_collection(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
