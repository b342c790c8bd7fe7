#pragma once
// The project's lists of board materials and edge bandings: entries added, changed and deleted
// by exact name. Replacing one entry by another throughout the model is replace_material.h's.
#include <concepts>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"
#include <vector>

namespace velk {

// The board rules, first failure first: sizes above 0, no negative price or weight, and an edge
// banding of the project when it names one. A banding: no negative price.
Status validate_material(const Project& project, const Material& m);
Status validate_edge(const EdgeMaterial& edge);

// material.add {...record}, material.set {name, ...fields}: the board must have sizes above 0,
// no negative price or weight, and name an edge banding of the project when it names one.
Result<json::Value> add_material(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_material(Project& project, std::string_view name, const json::Value& params);
// material.remove {name}: refused when the parts no longer build without it.
Result<json::Value> remove_material(Project& project, std::string_view name, const json::Value& params);

// edge.add {...record}, edge.set {name, ...fields}: no negative price.
Result<json::Value> add_edge(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_edge(Project& project, std::string_view name, const json::Value& params);
// edge.remove {name}: refused while a unit's or countertop's `edge` or a panel's band names it.
Result<json::Value> remove_edge(Project& project, std::string_view name, const json::Value& params);

// True when a band of some tree panel (blocks at any depth) names the banding: its material text
// before the first carriage return equals `name`.
bool edge_banding_on_panels(const SharedList<Object>& objects, std::string_view name);
template <class List>
  requires std::same_as<List, std::vector<Object>>
bool edge_banding_on_panels(const List& objects, std::string_view name) {
  return edge_banding_on_panels(SharedList<Object>(objects), name);
}

}  // namespace velk
