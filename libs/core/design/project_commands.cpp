/*
 * Edits a project's name, guide lines, moldings and collections from JSON parameters, and applies
 * a collection's materials, edges and handle to cabinets and countertops. VELK_TRY hands an error
 * straight back to the caller, so the order of reads, checks and changes decides what a refused
 * command has already touched. Guides are addressed by their place in the list, which shifts when
 * an earlier one goes; collections are addressed by trimmed name. Replies are null, an index, a
 * count or what the shared list helpers return.
 */
#include "core/design/project_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/command_helpers.h"
#include "core/design/id_lists.h"
#include "core/design/molding.h"
#include "core/design/params.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/io/records/records_json.h"
#include "core/io/units/unit_enums_json.h"
#include "core/json/json.h"
#include "core/model/queries.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// Lines closer than this on one axis are one line.
constexpr double guide_merge_distance = 0.5;

// The limit itself is outside: on one axis, 100 and 100.4 are one line, 100 and 100.5 are two.
bool near_guide(const Guide& g, std::string_view axis, double at) {
  return g.axis == axis && std::abs(g.at - at) < guide_merge_distance;
}

// With no guides every index is refused, 0 included. Callers index the list with the result
// unchecked.
Result<std::size_t> guide_index(const Project& project, const json::Value& params) {
  const std::uint64_t index = VELK_TRY(param_whole(params, "index"));
  if (index >= project.guides.size()) return fail(fmt::format(msg("no guide {}"), index));
  return static_cast<std::size_t>(index);
}

std::string_view molding_label(MoldingKind kind) {
  // Without a default case, compilers can warn when a new kind has no label here; the return after
  // the switch covers a value outside the listed kinds.
  switch (kind) {
    case MoldingKind::Cornice:
      return msg("Cornice");
    case MoldingKind::Plinth:
      return msg("Countertop plinth");
    case MoldingKind::Socle:
      return msg("Socle");
    case MoldingKind::Profile:
      return msg("Profile");
  }
  return msg("Molding");
}

// Saving, removing and applying all read the name through here, so “ Oak ” and “Oak” mean the same
// collection.
Result<std::string> collection_name(const json::Value& params) {
  return std::string(trim_white_space(VELK_TRY(param_string(params, "name"))));
}

// An unset name passes, as the collection then leaves that material alone.
Status check_material_named(const Project& project, const std::optional<std::string>& name) {
  if (name) VELK_TRY(find_material(project, *name));
  return {};
}

// The optional is handed on even when unset, so find_edge_banding decides what a missing name
// means.
Status check_banding_named(const Project& project, const std::optional<std::string>& name) {
  VELK_TRY(find_edge_banding(project, name));
  return {};
}

// Takes the collection's value where it gives one.
void take(std::optional<std::string>& field, const std::optional<std::string>& given) {
  if (given) field = given;
}

}  // namespace

Result<json::Value> rename_project(Project& project, std::string_view, const json::Value& params) {
  project.name = VELK_TRY(param_string(params, "name"));
  return json::Value();
}

// A line already there is not added again: with a guide at 100, adding 100.3 on the same axis
// replies with the existing index and leaves that guide at 100.
Result<json::Value> add_guide(Project& project, std::string_view, const json::Value& params) {
  const Guide guide = VELK_TRY(read_record(params, read_guide, "guide"));
  for (std::size_t i = 0; i < project.guides.size(); ++i)
    if (near_guide(project.guides[i], guide.axis, guide.at)) return number_reply("index", i);
  project.guides.push_back(guide);
  return number_reply("index", project.guides.size() - 1);
}

Result<json::Value> set_guide(Project& project, std::string_view, const json::Value& params) {
  const double at = VELK_TRY(param_number(params, "at"));
  const std::size_t index = VELK_TRY(guide_index(project, params));
  const std::string axis = project.guides[index].axis;
  for (std::size_t i = 0; i < project.guides.size(); ++i) {
    // Skipping its own index matters: a guide moved by less than 0.5 would otherwise match itself
    // and be erased. When it lands on another line, the moved guide goes and the other stays where
    // it was, and later indexes drop by one.
    if (i != index && near_guide(project.guides[i], axis, at)) {
      project.guides.erase(project.guides.begin() + static_cast<std::ptrdiff_t>(index));
      return json::Value();
    }
  }
  project.guides[index].at = at;
  return json::Value();
}

Result<json::Value> remove_guide(Project& project, std::string_view, const json::Value& params) {
  const std::size_t index = VELK_TRY(guide_index(project, params));
  project.guides.erase(project.guides.begin() + static_cast<std::ptrdiff_t>(index));
  return json::Value();
}

Result<json::Value> clear_guides(Project& project, std::string_view, const json::Value&) {
  project.guides.clear();
  return json::Value();
}

namespace {

// Goes through the whole list, not just the molding that changed, and stops at the first error.
Status check_moldings(const Project& project) {
  for (const Molding& m : project.moldings) VELK_TRY(validate_molding(m));
  return {};
}

}  // namespace

// The kind is read ahead of the record because the label passed to add_listed depends on it. The
// check runs on the list after the addition, so on an error the caller must be ready to drop the
// changed project; the same goes for changing and removing a molding.
Result<json::Value> add_molding(Project& project, std::string_view, const json::Value& params) {
  const json::Value* kind_value = VELK_TRY(param_value(params, "kind"));
  auto kind = json::from_json<MoldingKind>(*kind_value);
  if (!kind) return fail(prefixed("kind", kind.error()));
  const Id new_id = VELK_TRY(next_id(project));
  const json::Value reply = VELK_TRY(add_listed(project.moldings, new_id, params, molding_label(*kind), molding_form()));
  VELK_TRY(check_moldings(project));
  return reply;
}

Result<json::Value> set_molding(Project& project, std::string_view, const json::Value& params) {
  const json::Value reply = VELK_TRY(set_listed(project.moldings, params, msg("Molding"), molding_form()));
  VELK_TRY(check_moldings(project));
  return reply;
}

Result<json::Value> remove_molding(Project& project, std::string_view, const json::Value& params) {
  const json::Value reply = VELK_TRY(remove_listed(project.moldings, params, msg("Molding")));
  VELK_TRY(check_moldings(project));
  return reply;
}

Result<json::Value> save_collection(Project& project, std::string_view, const json::Value& params) {
  const std::string name = VELK_TRY(collection_name(params));
  Collection collection = VELK_TRY(read_record(params, read_collection, "collection"));
  // Every material and banding is looked up before the list is touched, so a collection naming an
  // unknown one leaves the saved ones as they were.
  for (const auto* material :
       {&collection.material, &collection.door_material, &collection.back, &collection.countertop})
    VELK_TRY(check_material_named(project, *material));
  for (const auto* banding : {&collection.edge, &collection.door_edge})
    VELK_TRY(check_banding_named(project, *banding));
  // Set after reading the record, so the trimmed name is the one stored and later searched for.
  collection.name = name;
  auto& collections = project.pricing.collections;
  // A collection of the same name is replaced whole and keeps its place in the list; fields the
  // new one lacks are not carried over from the old.
  auto same = std::ranges::find(collections, name, &Collection::name);
  if (same != collections.end())
    *same = std::move(collection);
  else
    collections.push_back(std::move(collection));
  return json::Value();
}

Result<json::Value> remove_collection(Project& project, std::string_view, const json::Value& params) {
  const std::string name = VELK_TRY(collection_name(params));
  // The number erased doubles as the test for an unknown name.
  if (std::erase_if(project.pricing.collections, [&](const Collection& c) { return c.name == name; }) == 0)
    return fail(fmt::format(msg("no collection “{}”"), name));
  return json::Value();
}

Result<json::Value> apply_collection(Project& project, std::string_view, const json::Value& params) {
  const std::string name = VELK_TRY(collection_name(params));
  const auto& collections = project.pricing.collections;
  auto found = std::ranges::find(collections, name, &Collection::name);
  if (found == collections.end()) return fail(fmt::format(msg("no collection “{}”"), name));
  const Collection collection = *found;
  // Stays unset when no ids are given, which keeps that apart from an empty list. Ids that match
  // no cabinet or countertop are not reported; they just add nothing to the count.
  std::optional<std::vector<Id>> ids;
  if (const json::Value* given = params.find("ids")) {
    auto read = json::from_json<std::vector<Id>>(*given);
    if (!read) return fail(prefixed("ids", read.error()));
    ids = std::move(*read);
  }
  std::uint64_t changed = 0;
  for (Cabinet& c : project.cabinets.edited()) {
    if (!in_scope(ids, c.id)) continue;
    if (collection.material) c.material = *collection.material;
    take(c.door_material, collection.door_material);
    take(c.edge, collection.edge);
    take(c.door_edge, collection.door_edge);
    // Only replaces a back the cabinet already has; a collection does not give one to a cabinet
    // without it.
    if (c.back) take(c.back, collection.back);
    // A handle goes only to a cabinet that has one already or has doors or drawers to put it on.
    if (collection.handle && (c.handle || c.doors > 0 || !c.drawers.empty())) c.handle = collection.handle;
    // Counts each cabinet in scope, even if no value differed. With two cabinets and one
    // countertop in scope the reply is 3, or 2 when the collection has no countertop material.
    ++changed;
  }
  if (collection.countertop) {
    for (Countertop& t : project.countertops.edited()) {
      if (!in_scope(ids, t.id)) continue;
      t.material = *collection.countertop;
      ++changed;
    }
  }
  return number_reply("changed", changed);
}

}  // namespace velk
