#pragma once
// The free panels' own commands: panel.add (a rectangular panel of a project material in one of
// three planes), panel.facing (facing layers on a face) and panel.groove (a groove along a
// straight edge), and the two steps by which panel.edge changes a panel's edge bands.
#include <span>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/model/materials.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// {"id": n} of the new panel. Also what panel.fill and the kitchen decor add panels with.
Result<json::Value> add_panel(Project& project, std::string_view name, const json::Value& params);
// null; a material of null takes every layer off that face.
Result<json::Value> set_panel_facing(Project& project, std::string_view name, const json::Value& params);
// {"index": i} of the new groove in the panel's list.
Result<json::Value> add_panel_groove(Project& project, std::string_view name, const json::Value& params);

// The bands whose segment is not among `segments`, in order.
std::vector<Edge> drop_edge_bands(std::span<const Edge> bands, std::span<const Count> segments);

// One band of the banding per segment number, in that order: the command's allowance (not the
// banding's own) and its clip when given, else the banding's.
std::vector<Edge> make_edge_bands(std::span<const Count> segments, const EdgeMaterial& banding, double allowance,
                                  std::optional<bool> clip);

}  // namespace velk
