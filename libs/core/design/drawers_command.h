#pragma once
// drawers.add: a stack of drawers in an opening of the front view: for each front a five-board
// box behind it and a pair of ball-bearing runners screwed into the carcass sides, all in one
// new block of the object tree.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// {"id": n} of the new block.
Result<json::Value> add_drawers(Project& project, std::string_view name, const json::Value& params);

// Appends an a × b board laid into the world box (origin, size), numbered from `next`, which
// advances; edges only with a banding.
Status add_box_panel(std::vector<Object>& out, const std::optional<EdgeMaterial>& edge, Id& next,
                     std::string_view name_key, Kind kind, const Material& material, double a, double b,
                     Texture texture, std::span<const Count> edge_segments, const Point& origin, const Point& size);

}  // namespace velk
