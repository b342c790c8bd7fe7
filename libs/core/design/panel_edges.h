#pragma once
// panel.edge (lay, replace or clear the edge bands of chosen segments of a free panel) and
// panel.fill (a new free panel filling the opening about a point of the front view).
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// null; the bands end up sorted by segment, bands of one segment in their order.
Result<json::Value> set_panel_edges(Project& project, std::string_view name, const json::Value& params);

// What panel.add replies for the new panel; any size or position given is replaced by the opening's.
Result<json::Value> fill_opening(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
