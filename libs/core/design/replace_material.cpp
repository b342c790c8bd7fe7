/*
 * Swaps one board or banding name for another and counts the changes. Both commands pass through
 * replace_named, which reads the names and the scope and then calls the replacer it was given. The
 * replacer checks that both names are listed before it changes anything, then visits units,
 * countertops and the object tree with one shared counter.
 */
#include "core/design/replace_material.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/command_helpers.h"
#include "core/design/id_lists.h"
#include "core/design/params.h"
#include "core/design/patches.h"
#include "core/json/json.h"
#include "core/model/queries.h"

namespace velk {

namespace {

using IdList = std::optional<std::vector<Id>>;

// No `ids` key means the whole project, which differs from an empty list, where nothing is in
// scope. One unknown id refuses the command before any change. Moldings are not looked through, so
// an id that only a molding has counts as unknown.
Result<IdList> scope_ids(const Project& project, const json::Value& params) {
  const json::Value* given = params.find("ids");
  if (given == nullptr) return IdList();
  auto ids = json::from_json<std::vector<Id>>(*given);
  if (!ids) return fail(prefixed("ids", ids.error()));
  for (Id id : *ids)
    if (!has_id(project.cabinets, id) && !has_id(project.corners, id) && !has_id(project.countertops, id) &&
        find_object(project.objects, id) == nullptr)
      return fail(fmt::format(msg("no object {}"), id));
  return IdList(std::move(*ids));
}

// Counts fields, not records: a cabinet naming the board as carcass, front and back adds 3. The
// match is on the exact text.
void swap_name(std::string& field, std::string_view from, std::string_view to, std::uint64_t& n) {
  if (field != from) return;
  field = std::string(to);
  ++n;
}

// An unset field stays unset and is not counted.
void swap_name(std::optional<std::string>& field, std::string_view from, std::string_view to, std::uint64_t& n) {
  if (field) swap_name(*field, from, to, n);
}

// Carcass, fronts and back of the cabinets and corner units in scope.
template <class Unit>
void replace_in_units(SharedList<Unit>& units, const IdList& ids, std::string_view from, std::string_view to,
                      std::uint64_t& n) {
  for (Unit& u : units.edited()) {
    if (!in_scope(ids, u.id)) continue;
    swap_name(u.material, from, to, n);
    swap_name(u.door_material, from, to, n);
    swap_name(u.back, from, to, n);
  }
}

// The `edge` of each record in scope; door and drawer-box bandings are left alone.
template <class Record>
void replace_edge_field(SharedList<Record>& records, const IdList& ids, std::string_view from, std::string_view to,
                        std::uint64_t& n) {
  for (Record& r : records.edited())
    if (in_scope(ids, r.id)) swap_name(r.edge, from, to, n);
}

Result<std::uint64_t> replace_board(Project& project, const IdList& ids, const std::string& from,
                                    const std::string& to) {
  if (!std::ranges::any_of(project.materials, [&](const Material& m) { return m.name == from; }))
    return fail(fmt::format(msg("no material “{}”"), from));
  // Called only for its error when `to` is not listed; the material itself is not needed, since
  // units and panels refer to it by name.
  VELK_TRY(find_material(project, to));
  std::uint64_t n = 0;
  replace_in_units(project.cabinets, ids, from, to, n);
  replace_in_units(project.corners, ids, from, to, n);
  for (Countertop& t : project.countertops.edited())
    if (in_scope(ids, t.id)) swap_name(t.material, from, to, n);
  replace_panel_material(project.objects, false, ids, from, to, n);
  return n;
}

Result<std::uint64_t> replace_banding(Project& project, const IdList& ids, const std::string& from,
                                      const std::string& to) {
  auto named = [&](const std::string& name) { return std::ranges::find(project.edges, name, &EdgeMaterial::name); };
  auto target = named(to);
  // The target is checked first, so when neither name is listed the error is about `to`, the
  // reverse of replace_board.
  if (target == project.edges.end()) return fail(fmt::format(msg("no edge banding “{}”"), to));
  if (named(from) == project.edges.end()) return fail(fmt::format(msg("no edge banding “{}”"), from));
  // Units store just the banding's name, but the bands of tree panels also take its thickness and
  // width, so the whole record is handed on.
  const EdgeMaterial banding = *target;
  std::uint64_t n = 0;
  replace_edge_field(project.cabinets, ids, from, to, n);
  replace_edge_field(project.corners, ids, from, to, n);
  replace_edge_field(project.countertops, ids, from, to, n);
  replace_band_material(project.objects, false, ids, from, banding, n);
  return n;
}

}  // namespace

namespace {

using Replace = Result<std::uint64_t> (*)(Project&, const IdList&, const std::string&, const std::string&);

Result<json::Value> replace_named(Project& project, const json::Value& params, Replace replace) {
  const std::string from = VELK_TRY(param_string(params, "from"));
  const std::string to = VELK_TRY(param_string(params, "to"));
  const IdList ids = VELK_TRY(scope_ids(project, params));
  // Comes after the scope check but before the names are looked up: equal names reply 0 even when
  // the project lists no such name, while a bad id is still an error.
  if (from == to) return number_reply("changed", 0);
  return number_reply("changed", VELK_TRY(replace(project, ids, from, to)));
}

}  // namespace

Result<json::Value> replace_material(Project& project, std::string_view, const json::Value& params) {
  return replace_named(project, params, replace_board);
}

Result<json::Value> replace_edge(Project& project, std::string_view, const json::Value& params) {
  return replace_named(project, params, replace_banding);
}

}  // namespace velk
