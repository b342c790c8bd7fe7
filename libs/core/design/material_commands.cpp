/*
 * Adds, changes and deletes the project's board materials and edge bandings, looking entries up by
 * exact name. Adding and changing work on a separate record that reaches the list only after
 * validation, so a refused record never replaces a good one. The two removals go opposite ways: a
 * material is erased first and the parts are then built to see whether they needed it, while a
 * banding is searched for among its users before it is erased.
 */
#include "core/design/material_commands.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/command_helpers.h"
#include "core/design/executor_services.h"
#include "core/design/params.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/io/records/records_json.h"
#include "core/model/queries.h"

namespace velk {

namespace {

constexpr std::string_view negative_price = msg("price and weight cannot be negative");

// Gives the first entry whose name matches exactly, case included, or end(). The iterator points
// into the list itself, so it must be used before the list grows or shrinks.
template <class T>
auto find_named(std::vector<T>& list, std::string_view name) {
  return std::ranges::find(list, name, &T::name);
}

Result<std::vector<Material>::iterator> existing_material(Project& project, const json::Value& params) {
  const std::string name = VELK_TRY(param_string(params, "name"));
  auto it = find_named(project.materials, name);
  if (it == project.materials.end()) return fail(fmt::format(msg("no material “{}”"), name));
  return it;
}

Result<std::vector<EdgeMaterial>::iterator> existing_edge(Project& project, const json::Value& params) {
  const std::string name = VELK_TRY(param_string(params, "name"));
  auto it = find_named(project.edges, name);
  if (it == project.edges.end()) return fail(fmt::format(msg("no edge banding “{}”"), name));
  return it;
}


// An entry without a banding is passed over before the dereference. Only `edge` is compared; a
// cabinet's door_edge is not looked at here.
template <class List>
bool edge_named(const List& units, std::string_view name) {
  return std::ranges::any_of(units, [&](const auto& u) { return u.edge && *u.edge == name; });
}


}  // namespace

Status validate_edge(const EdgeMaterial& edge) {
  if (!(edge.price >= 0)) return fail(std::string(negative_price));
  return {};
}

Status validate_material(const Project& project, const Material& m) {
  // Written as !(x > 0) rather than x <= 0 so that NaN, for which both comparisons are false, is
  // refused as well.
  if (!(m.thickness > 0) || !(m.sheet[0] > 0) || !(m.sheet[1] > 0) || !(m.coef > 0))
    return fail(msg("thickness, sheet size and factor must be greater than zero"));
  if (!(m.price >= 0) || !(m.weight >= 0)) return fail(std::string(negative_price));
  // Called only for its failure; the banding it finds is not needed here.
  VELK_TRY(find_edge_banding(project, m.edge));
  return {};
}

Result<json::Value> add_material(Project& project, std::string_view, const json::Value& params) {
  Material material = VELK_TRY(read_record(params, read_material, "material"));
  // The name is checked before the board rules, so a taken name is reported even when the sizes
  // are wrong too.
  if (find_named(project.materials, material.name) != project.materials.end())
    return fail(fmt::format(msg("material “{}” already exists"), material.name));
  VELK_TRY(validate_material(project, material));
  project.materials.push_back(std::move(material));
  return json::Value();
}

Result<json::Value> set_material(Project& project, std::string_view, const json::Value& params) {
  auto it = VELK_TRY(existing_material(project, params));
  // The patch yields a changed copy and leaves the entry alone until the copy has passed
  // validation. Since `name` in the parameters is also the lookup key, this command cannot rename
  // a board.
  Material changed = VELK_TRY(patch_object(*it, params, "", material_form()));
  VELK_TRY(validate_material(project, changed));
  *it = std::move(changed);
  return json::Value();
}

Result<json::Value> remove_material(Project& project, std::string_view, const json::Value& params) {
  auto it = VELK_TRY(existing_material(project, params));
  // Copied because the erasure below ends the record's life, while the refusal message still needs
  // the name.
  const std::string name = it->name;
  // On refusal the entry is already gone from this project, so the caller has to bring back the
  // earlier state.
  project.materials.erase(it);
  // Whether anything still uses it is learnt by building without it; the builder's own message
  // would name a part, not the material, so it is not shown.
  if (!build_project_parts(project))
    return fail(fmt::format(msg("material “{}” is used by parts — replace it there first"), name));
  return json::Value();
}

Result<json::Value> add_edge(Project& project, std::string_view, const json::Value& params) {
  EdgeMaterial edge = VELK_TRY(read_record(params, read_edge_material, "edge banding"));
  if (find_named(project.edges, edge.name) != project.edges.end())
    return fail(fmt::format(msg("edge banding “{}” already exists"), edge.name));
  VELK_TRY(validate_edge(edge));
  project.edges.push_back(std::move(edge));
  return json::Value();
}

Result<json::Value> set_edge(Project& project, std::string_view, const json::Value& params) {
  auto it = VELK_TRY(existing_edge(project, params));
  EdgeMaterial changed = VELK_TRY(patch_object(*it, params, "", edge_material_form()));
  VELK_TRY(validate_edge(changed));
  *it = std::move(changed);
  return json::Value();
}

Result<json::Value> remove_edge(Project& project, std::string_view, const json::Value& params) {
  auto it = VELK_TRY(existing_edge(project, params));
  // A reference is enough here, unlike in remove_material: the name is last read before the
  // erasure.
  const std::string& name = it->name;
  if (edge_named(project.cabinets, name) || edge_named(project.corners, name) ||
      edge_named(project.countertops, name) || edge_banding_on_panels(project.objects, name))
    return fail(fmt::format(msg("edge banding “{}” is on parts — remove or replace it there first"), name));
  project.edges.erase(it);
  return json::Value();
}

bool edge_banding_on_panels(const SharedList<Object>& objects, std::string_view name) {
  std::vector<const FreePanel*> panels;
  collect_leaf_objects(objects, panels);
  return std::ranges::any_of(panels, [&](const FreePanel* p) {
    // Only the band's text is cut at the carriage return, not `name`. A band "PVC 2\rA1" therefore
    // matches "PVC 2", but a query of "PVC 2\rA1" matches nothing.
    return std::ranges::any_of(p->edges, [&](const Edge& e) { return name_proper(e.material) == name; });
  });
}

}  // namespace velk
