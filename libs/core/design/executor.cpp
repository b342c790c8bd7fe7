#include "core/design/executor.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "core/design/command_list.h"
#include "core/design/dispatcher.h"
#include "core/design/finite_numbers.h"
#include "core/design/remove_by_id.h"
#include "core/i18n/message.h"
#include "core/io/snapshot.h"
#include "core/model/object_walk.h"
#include "core/model/queries.h"
#include "core/util/paths.h"
#include "core/util/shared_list.h"

namespace velk {

namespace {

// The copy must hold only finite numbers, so that it always saves and loads, and must build.
// `checked` is the project the copy was made from when its numbers are known to be measurable.
Status check_numbers(const Project* checked, const Project& project) {
  // A value that cannot be priced or measured is refused when it enters, not when a list fails;
  // one walk finds both kinds, a second one only tells them apart.
  if (auto where = checked != nullptr ? first_unmeasurable_since(*checked, project) : first_unmeasurable(project)) {
    if (auto infinite = first_non_finite(project)) return fail(fmt::format(msg("a number is not finite: {}"), *infinite));
    return fail(fmt::format(msg("a number is too large to measure or price: {}"), *where));
  }
  return {};
}

// The parts are handed back only to a caller who keeps them; the others are spared the copy.
Result<std::optional<std::vector<BuiltPart>>> check_buildable(const Project* checked, const Project& project,
                                                              bool keep_parts) {
  VELK_TRY(check_numbers(checked, project));
  if (keep_parts) return VELK_TRY(build_project_parts(project));
  VELK_TRY(check_project_builds(project));
  return std::nullopt;
}

CommandReply swap_snapshot(ProjectHistory& h, std::vector<Project>& from, std::vector<Project>& to) {
  if (from.empty()) return fail(msg("nothing to undo/redo"));
  to.push_back(std::move(h.project));
  h.project = std::move(from.back());
  from.pop_back();
  h.numbers_checked = false;  // the first project of a history came from outside
  return json::Value();
}

bool names_made_object(const Project& p, Id id) {
  return std::ranges::any_of(p.moldings, [id](const Molding& m) { return m.id == id; }) ||
         find_object(p.objects, id) != nullptr;
}

template <class List>
const typename List::value_type* by_id(const List& list, Id id) {
  auto it = std::ranges::find(list, id, &List::value_type::id);
  return it == list.end() ? nullptr : &*it;
}

// Keeps the copy's kitchen decor in step with the units it was laid for.
Status keep_decor_in_step(const Project& before, Project& copy) {
  KitchenDecor decor = *copy.kitchen_decor;
  // Part of what the decor made was removed by this command: the decor is given up, the rest stays.
  // An id that already named nothing before (a file edited by hand) is no reason to drop it.
  if (std::ranges::any_of(decor.made, [&](Id id) { return names_made_object(before, id) && !names_made_object(copy, id); })) {
    copy.kitchen_decor.reset();
    return {};
  }
  // The units it was laid for are unchanged when their texts are.
  if (unit_signatures(before, decor) == unit_signatures(copy, decor)) return {};
  for (Id id : decor.made) (void)remove_by_id(copy, id);  // an id that names nothing is passed over
  for (auto& [wall, ids] : decor.walls)
    std::erase_if(ids, [&](Id id) { return by_id(copy.cabinets, id) == nullptr && by_id(copy.corners, id) == nullptr; });
  for (auto& [wall, ids] : decor.countertops)
    std::erase_if(ids, [&](Id id) { return by_id(copy.countertops, id) == nullptr; });
  LaidDecor laid = VELK_TRY(lay_decor(copy, decor));
  decor.made.clear();
  for (const auto* list : {&laid.plinths, &laid.moldings, &laid.visors})
    decor.made.insert(decor.made.end(), list->begin(), list->end());
  copy.kitchen_built.insert(copy.kitchen_built.end(), decor.made.begin(), decor.made.end());
  copy.kitchen_decor = std::move(decor);
  return {};
}

// Every id a unit, countertop, molding or tree node carries, sorted: the kitchen's list is
// looked up in it once per id instead of searching every list for each.
std::vector<Id> named_ids(const Project& p) {
  std::vector<Id> ids;
  for (const Cabinet& c : p.cabinets) ids.push_back(c.id);
  for (const Corner& c : p.corners) ids.push_back(c.id);
  for (const Countertop& c : p.countertops) ids.push_back(c.id);
  for (const Molding& m : p.moldings) ids.push_back(m.id);
  walk_objects(p.objects, [&](const Object& o) {
    ids.push_back(object_id(o));
    return true;
  });
  std::ranges::sort(ids);
  return ids;
}

// The ids `p` carries at the places of the five lists where `other` holds another record (a tree
// object's whole subtree), sorted: what an edit may have taken away or brought.
std::vector<Id> ids_where_changed(const Project& p, const Project& other) {
  std::vector<Id> ids;
  const auto records = [&ids](const auto& list, const auto& then) {
    list.for_each_changed(then, [&](std::size_t i) {
      ids.push_back(list[i].id);
      return true;
    });
  };
  records(p.cabinets, other.cabinets);
  records(p.corners, other.corners);
  records(p.countertops, other.countertops);
  records(p.moldings, other.moldings);
  p.objects.for_each_changed(other.objects, [&](std::size_t i) {
    const Object& o = p.objects[i];
    ids.push_back(object_id(o));
    if (const auto* block = std::get_if<Block>(&o.v)) walk_objects(block->children, [&](const Object& child) {
        ids.push_back(object_id(child));
        return true;
      });
    return true;
  });
  std::ranges::sort(ids);
  return ids;
}

// Ids are given out again once the largest is gone, so an id the command removed must leave the
// kitchen's list of built objects: a later kitchen.run would otherwise remove an unrelated object.
// Only an id at a changed place can be gone: one at a place still holding its record is in both.
void drop_removed_kitchen_ids(const Project& before, Project& copy) {
  if (copy.kitchen_built.empty()) return;
  std::vector<Id> gone = ids_where_changed(before, copy);
  const std::vector<Id> come = ids_where_changed(copy, before);
  std::erase_if(gone, [&](Id id) { return std::ranges::binary_search(come, id); });
  if (gone.empty()) return;
  const std::vector<Id> is = named_ids(copy);
  std::erase_if(copy.kitchen_built,
                [&](Id id) { return std::ranges::binary_search(gone, id) && !std::ranges::binary_search(is, id); });
}

// A command's own file written over the project's file would destroy the project.
Status check_not_project_file(const ProjectHistory& h, std::string_view name, const json::Value& params) {
  const WrittenFile* writes = command_written_file(name);
  if (h.file.empty() || writes == nullptr) return {};
  const json::Value* path = params.is_object() ? params.as_object().find(writes->param) : nullptr;
  if (path == nullptr || !path->is_string()) return {};
  if (is_same_file(path->as_string(), h.file))
    return fail(fmt::format(msg("“{}” is the project's own file: give another path"), path->as_string()));
  return {};
}

CommandReply run_edit(ProjectHistory& h, std::string_view name, const json::Value& params, CommandHandler dispatch,
                      std::optional<std::vector<BuiltPart>>* rebuilt) {
  VELK_TRY(check_not_project_file(h, name, params));
  Project copy = h.project;
  json::Value reply = VELK_TRY(dispatch(copy, name, params));
  drop_removed_kitchen_ids(h.project, copy);
  if (name != "kitchen.run" && copy.kitchen_decor) VELK_TRY(keep_decor_in_step(h.project, copy));
  std::optional<std::vector<BuiltPart>> parts =
      VELK_TRY(check_buildable(h.numbers_checked ? &h.project : nullptr, copy, rebuilt != nullptr));
  if (same_project(h.project, copy)) return reply;
  if (rebuilt != nullptr) *rebuilt = std::move(parts);
  h.undo.push_back(std::move(h.project));
  h.project = std::move(copy);
  h.redo.clear();
  h.numbers_checked = true;
  return reply;
}

CommandReply run_any_command(ProjectHistory& history, std::string_view name, const json::Value& params,
                             CommandHandler dispatch, std::optional<std::vector<BuiltPart>>* rebuilt) {
  const UsePartsStore use(history.parts);
  const Command* command = find_command(name);
  // A name the table does not hold goes to the dispatcher, which refuses it.
  if (command == nullptr || command->kind == CommandKind::Edits) return run_edit(history, name, params, dispatch, rebuilt);
  if (command->kind == CommandKind::Reads) return command->answer(history.project);
  if (command->kind == CommandKind::Undo) return swap_snapshot(history, history.undo, history.redo);
  return swap_snapshot(history, history.redo, history.undo);
}

}  // namespace

CommandReply run_command(ProjectHistory& history, std::string_view name, const json::Value& params) {
  return run_command(history, name, params, dispatch_command);
}

CommandReply run_command(ProjectHistory& history, std::string_view name, const json::Value& params,
                         CommandHandler dispatch) {
  return run_any_command(history, name, params, dispatch, nullptr);
}

CommandReply run_command(ProjectHistory& history, std::string_view name, const json::Value& params,
                         std::optional<std::vector<BuiltPart>>& rebuilt) {
  rebuilt.reset();
  return run_any_command(history, name, params, dispatch_command, &rebuilt);
}

bool command_reads_params(std::string_view name) {
  const Command* command = find_command(name);
  return command != nullptr && command->kind == CommandKind::Edits;
}

bool command_enabled(const ProjectHistory& history, std::string_view name) {
  const Command* command = find_command(name);
  if (command == nullptr) return false;
  switch (command->kind) {
    case CommandKind::Undo: return !history.undo.empty();
    case CommandKind::Redo: return !history.redo.empty();
    case CommandKind::Reads:
    case CommandKind::Edits: return true;
  }
  return false;
}

Status replace_project(ProjectHistory& history, Project replacement) {
  const UsePartsStore use(history.parts);
  // A script's result shares every record it did not change with the project it started from:
  // only the others need a look.
  (void)VELK_TRY(check_buildable(history.numbers_checked ? &history.project : nullptr, replacement, false));
  history.undo.push_back(std::move(history.project));
  history.project = std::move(replacement);
  history.redo.clear();
  history.numbers_checked = true;
  return {};
}

namespace {

template <class T>
bool same_field(const T& a, const T& b) {
  return a == b;
}
// The long lists are compared sharing first: an edit's copy shares all it did not change.
template <class T>
bool same_field(const SharedList<T>& a, const SharedList<T>& b) {
  return a.same_records(b);
}

// Every field of the project, in declaration order: the binding names each one, so a field added
// to the project stops the build here instead of escaping the change test (its edits would leave
// no undo step and no save).
auto project_fields(const Project& p) {
  const auto& [format, name, materials, edges, cabinets, countertops, corners, objects, fasteners, fastener_defs,
               guides, pricing, room, moldings, order, kitchen_built, kitchen_decor] = p;
  return std::tie(format, name, materials, edges, cabinets, countertops, corners, objects, fasteners, fastener_defs,
                  guides, pricing, room, moldings, order, kitchen_built, kitchen_decor);
}

}  // namespace

bool same_project(const Project& a, const Project& b) {
  const auto x = project_fields(a);
  const auto y = project_fields(b);
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (same_field(std::get<I>(x), std::get<I>(y)) && ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(x)>>{});
}

}  // namespace velk
