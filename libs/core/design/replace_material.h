#pragma once
// material.replace and edge.replace: one board or banding swapped for another throughout the
// model or within chosen objects. Only references change; both names must already be listed.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// {from, to, ids?} → {changed}: `changed` counts unit and countertop fields and tree panels.
Result<json::Value> replace_material(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> replace_edge(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
