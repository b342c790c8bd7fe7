/*
 * Carries out the commands that add, change and remove cabinets, their shelves and partitions,
 * countertops and corner units. A handler reads its parameters, finds the record by number, edits
 * the project it was given in place and replies with null or with the new number. VELK_TRY leaves
 * a handler at the first failure, so the order of the reads decides which error a caller sees.
 * Cabinets have their own code here, while countertops and corner units pass a list, a label and a
 * record form to shared helpers.
 */
#include "core/design/unit_commands.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/design/params.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"
#include "core/model/queries.h"

namespace velk {

namespace {

// The parameter stays 64 bits wide for the comparison. Cut to 32 bits, 4294967301 (2^32 + 5) would
// match cabinet 5; here it matches none.
bool names_id(Id id, std::uint64_t wanted) { return wanted <= std::numeric_limits<Id>::max() && id == wanted; }

// Pairs the writer and reader of a corner unit for add and set alike. The form is static, so the
// returned reference stays valid after the call.
const RecordForm<Corner>& corner_form() {
  static constexpr RecordForm<Corner> form{serialize_corner_value, [](const json::Value& v) {
                                             json::ValueSource src(v);
                                             return read_corner(src);
                                           }};
  return form;
}

// A list entry named by its position: "{what} {}" when the index is past the end.
template <class List>
Status remove_at(List& list, std::uint64_t index, std::string_view missing) {
  // The index is unsigned, so only the upper end needs a test, and it must come before the erase:
  // with one entry, index 1 is refused. The text arrives at run time, hence fmt::runtime, and
  // needs one placeholder for the index.
  if (index >= list.size()) return fail(fmt::format(fmt::runtime(missing), index));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return {};
}

}  // namespace

Result<Cabinet*> cabinet_param(Project& project, const json::Value& params, std::string_view key) {
  const std::uint64_t id = VELK_TRY(param_whole(params, key));
  // The search goes through a const reference, so edit is called only for a cabinet that was
  // found.
  const SharedList<Cabinet>& cabinets = project.cabinets;
  auto it = std::ranges::find_if(cabinets, [id](const Cabinet& c) { return names_id(c.id, id); });
  if (it == cabinets.end()) return fail(fmt::format(msg("no cabinet {}"), id));
  return &project.cabinets.edit(static_cast<std::size_t>(it - cabinets.begin()));
}

Result<json::Value> add_cabinet(Project& project, std::string_view, const json::Value& params) {
  const Id id = VELK_TRY(next_id(project));
  // Must precede as_object below, which needs the parameters to be an object.
  VELK_TRY(require_object(params));
  json::Value value = params;
  value.as_object().insert("id", json::Value(id));  // a given number is replaced
  Cabinet cabinet = VELK_TRY(read_record(value, read_cabinet, "cabinet"));
  if (cabinet.name.empty()) cabinet.name = translate(fmt::format(msg("Cabinet {}"), id));
  // Has to happen before push_back, which moves the cabinet away.
  fill_default_edges(project, cabinet);
  project.cabinets.push_back(std::move(cabinet));
  return number_reply("id", id);
}

Result<json::Value> set_cabinet(Project& project, std::string_view, const json::Value& params) {
  // The cabinet is overwritten only when the whole patch succeeds, so a bad field leaves it as it
  // was.
  Cabinet* cabinet = VELK_TRY(cabinet_param(project, params, "id"));
  *cabinet = VELK_TRY(patch_object(*cabinet, params, "id", cabinet_form()));
  return json::Value();
}

Result<json::Value> remove_cabinet(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  // Search and removal are one pass: a count of 0 means that no cabinet had the number.
  if (project.cabinets.erase_if([id](const Cabinet& c) { return names_id(c.id, id); }) == 0)
    return fail(fmt::format(msg("no cabinet {}"), id));
  return json::Value();
}

Result<json::Value> add_shelf(Project& project, std::string_view, const json::Value& params) {
  // A section that is not a whole number does not fail the command: 1.5 is stored as 0.
  const Count section = opt_whole(params, "section");
  const double height = VELK_TRY(param_number(params, "height"));
  Cabinet* cabinet = VELK_TRY(cabinet_param(project, params, "cabinet"));
  cabinet->shelves.push_back(Shelf{.section = section, .height = height});
  return json::Value();
}

Result<json::Value> remove_shelf(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t index = VELK_TRY(param_whole(params, "index"));
  Cabinet* cabinet = VELK_TRY(cabinet_param(project, params, "cabinet"));
  VELK_TRY(remove_at(cabinet->shelves, index, msg("no shelf {}")));
  return json::Value();
}

Result<json::Value> add_partition(Project& project, std::string_view, const json::Value& params) {
  const double x = VELK_TRY(param_number(params, "x"));
  Cabinet* cabinet = VELK_TRY(cabinet_param(project, params, "cabinet"));
  // Appended without sorting, so the index that partition.remove takes follows the order of the
  // list, not the position along x.
  cabinet->partitions.push_back(x);
  return json::Value();
}

Result<json::Value> remove_partition(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t index = VELK_TRY(param_whole(params, "index"));
  Cabinet* cabinet = VELK_TRY(cabinet_param(project, params, "cabinet"));
  VELK_TRY(remove_at(cabinet->partitions, index, msg("no partition {}")));
  return json::Value();
}

Result<json::Value> add_countertop(Project& project, std::string_view, const json::Value& params) {
  const Id id = VELK_TRY(next_id(project));
  json::Value reply = VELK_TRY(add_listed(project.countertops, id, params, msg("Countertop"), countertop_form()));
  // On success add_listed has appended the new record, so it is the last one.
  Countertop& added = project.countertops.back();
  if (!added.edge) added.edge = material_default_edge(project, added.material);
  return reply;
}

Result<json::Value> set_countertop(Project& project, std::string_view, const json::Value& params) {
  return set_listed(project.countertops, params, msg("Countertop"), countertop_form());
}

Result<json::Value> remove_countertop(Project& project, std::string_view, const json::Value& params) {
  return remove_listed(project.countertops, params, msg("Countertop"));
}

Result<json::Value> add_corner(Project& project, std::string_view, const json::Value& params) {
  // Numbers are shared between kinds: with countertop 1 as the highest, a new corner unit becomes
  // 2.
  const Id id = VELK_TRY(next_id(project));
  return add_listed(project.corners, id, params, msg("Corner unit"), corner_form());
}

Result<json::Value> set_corner(Project& project, std::string_view, const json::Value& params) {
  return set_listed(project.corners, params, msg("Corner unit"), corner_form());
}

Result<json::Value> remove_corner(Project& project, std::string_view, const json::Value& params) {
  return remove_listed(project.corners, params, msg("Corner unit"));
}

}  // namespace velk
