#include "script/bridge.h"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/tree/panel_geometry_json.h"
#include "core/json/codec.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/model/object_tree.h"
#include "core/parts/panel_measures.h"
#include "script/bridge_forms.h"
#include "script/file_access.h"
#include "script/script_text.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

std::string_view kind_name(Kind k) {
  static constexpr std::array<std::string_view, 4> names = {"Body", "Back", "Door", "Drawer"};
  return names[static_cast<std::size_t>(k)];
}

std::string_view texture_name(Texture t) {
  static constexpr std::array<std::string_view, 3> names = {"Default", "Horizontal", "Vertical"};
  return names[static_cast<std::size_t>(t)];
}

std::optional<std::uint64_t> whole_number(const json::Value& v) {
  if (v.type() == json::Type::Unsigned) return v.as_unsigned();
  if (v.type() == json::Type::Float) {
    const double d = v.as_float();
    if (d >= 0 && d < 18446744073709551616.0 && d == static_cast<double>(static_cast<std::uint64_t>(d)))
      return static_cast<std::uint64_t>(d);
  }
  return std::nullopt;
}

Result<json::Value> no_part() { return fail(translate(msg("the part no longer exists"))); }

Result<json::Value> exec_command(ScriptBridge& bridge, const json::Value& argument) {
  const json::Value* args_in = argument.find("args");
  json::Value args = args_in ? *args_in : json::Value();
  if (json::Value* path = args.is_object() ? args.as_object().find("path") : nullptr; path && path->is_string()) {
    const fs::path resolved = VELK_TRY(resolve_script_path(bridge.script_folder, path->as_string()));
    *path = json::Value(resolved.string());
    bridge.outcome.used_files = true;  // a command may write its file in the script folder
  }
  const json::Value* cmd = argument.find("cmd");
  if (!cmd || !cmd->is_string()) return fail(std::string(msg("exec: no cmd")));
  // An edit's build check leaves its parts in the run's store, which lends them to the next call
  // that reads them: no copy of every part for each command.
  json::Value reply = VELK_TRY(run_command(bridge.history, cmd->as_string(), args));
  ++bridge.outcome.executed;
  sync_snapshot(bridge);
  return reply;
}

Result<json::Value> include_file(const ScriptBridge& bridge, const json::Value& argument) {
  const fs::path name = fs::path(argument_text(argument)).filename();
  if (name.empty() || name == "." || name == "..") return fail(std::string(msg("include: empty name")));
  // A link in the folder is followed only while it stays inside it, as for the other reads.
  const fs::path path = VELK_TRY(resolve_script_path(bridge.include_folder, name.string()));
  return json::Value(VELK_TRY(read_script_text(path.string())));
}

json::Value selection_keys(ScriptBridge& bridge) {
  const std::vector<BuiltPart>& parts = bridge_parts(bridge);
  json::Array keys;
  for (const PartKey& key : bridge.selection)
    if (const auto index = find_part(parts, part_key_value(key))) keys.push_back(part_key_value(part_key(parts, *index)));
  return keys;
}

json::Value part_keys_value(ScriptBridge& bridge) {
  const std::vector<BuiltPart>& parts = lent_parts(bridge);
  json::Array keys;
  keys.reserve(parts.size());
  for (const PartKey& key : part_keys(parts)) keys.push_back(part_key_value(key));
  return keys;
}

// The ids of the project's objects, cabinets, corners and countertops, in that order.
std::vector<Id> project_ids(const Project& project) {
  std::vector<Id> ids;
  for (const Object& o : project.objects) ids.push_back(object_id(o));
  for (const Cabinet& c : project.cabinets) ids.push_back(c.id);
  for (const Corner& c : project.corners) ids.push_back(c.id);
  for (const Countertop& c : project.countertops) ids.push_back(c.id);
  return ids;
}

json::Value id_list(std::span<const Id> ids) {
  json::Array list;
  list.reserve(ids.size());
  for (Id id : ids) list.emplace_back(id);
  return list;
}

// One field of the project record: the prelude's frequent questions (the materials before each
// new panel) need not carry every id of a large project across.
json::Value project_field(const Project& project, const json::Value& argument) {
  if (!argument.is_string()) return project_record(project);
  const std::string& field = argument.as_string();
  if (field == "name") return json::Value(project.name);
  if (field == "materials") return forms_of<Material>(project.materials, material_form);
  if (field == "edges") return forms_of<EdgeMaterial>(project.edges, edge_banding_form);
  if (field == "ids") return id_list(project_ids(project));
  return project_record(project);
}

// The project the run started from: the oldest undo step, or the project itself while no step
// is left to undo (the run's copy starts with none).
const Project& start_project(const ScriptBridge& bridge) {
  return bridge.history.undo.empty() ? bridge.history.project : bridge.history.undo.front();
}

// The ids of the project that the run's start did not have, in the project's order.
json::Value new_ids(const ScriptBridge& bridge) {
  std::vector<Id> known = project_ids(start_project(bridge));
  std::ranges::sort(known);
  std::vector<Id> fresh = project_ids(bridge.history.project);
  std::erase_if(fresh, [&](Id id) { return std::ranges::binary_search(known, id); });
  return id_list(fresh);
}

// The key of the first part an object id owns or is, without sending every key across.
json::Value first_part_of(ScriptBridge& bridge, const json::Value& argument) {
  const auto id = whole_number(argument);
  if (!id) return json::Value();
  const std::vector<BuiltPart>& parts = lent_parts(bridge);
  // No part before the first of an id has its owner and id, so its occurrence is 0: a scan finds
  // it without keying the whole list.
  for (const BuiltPart& p : parts)
    if (p.panel == *id) return part_key_value(PartKey{p.object, p.panel, 0});
  return json::Value();
}

}  // namespace

json::Value part_key_value(const PartKey& key) {
  return json::Array{json::Value(key.owner), json::Value(key.id), json::Value(key.occurrence)};
}

std::optional<std::size_t> find_part(std::span<const BuiltPart> parts, const json::Value& key) {
  if (!key.is_array() || key.as_array().size() < 3) return std::nullopt;
  const auto owner = whole_number(key.as_array()[0]);
  const auto id = whole_number(key.as_array()[1]);
  const auto occurrence = whole_number(key.as_array()[2]);
  constexpr auto id_max = std::numeric_limits<std::uint32_t>::max();
  if (!owner || !id || !occurrence || *owner > id_max || *id > id_max) return std::nullopt;
  return find_part(parts, PartKey{static_cast<std::uint32_t>(*owner), static_cast<std::uint32_t>(*id), *occurrence});
}

json::Value part_record(std::span<const BuiltPart> parts, std::size_t index) {
  const BuiltPart& p = parts[index];
  json::Object o;
  o.insert("key", part_key_value(part_key(parts, index)));
  o.insert("owner", json::Value(p.object));
  o.insert("id", json::Value(p.panel));
  o.insert("kind", kind_name(p.kind));
  o.insert("name", p.name);
  o.insert("pos", p.pos);
  o.insert("designation", p.designation);
  o.insert("material", p.material);
  o.insert("thickness", p.thickness);
  o.insert("size", number_array(p.size));
  o.insert("texture", texture_name(p.texture));
  o.insert("segs", forms_of<Seg>(p.segs, seg_form));
  o.insert("edges", forms_of<Edge>(p.edges, edge_band_form));
  o.insert("holes", forms_of<Hole>(p.holes, hole_form));
  o.insert("frame", p.frame ? frame_form(*p.frame) : json::Value());
  o.insert("origin", number_array(p.box_origin));
  o.insert("box", number_array(p.box_size));
  o.insert("cut", number_array(cut_size(p)));
  // Build sends these back with the new grooves, so a panel keeps those it has.
  json::ValueBuilder grooves;
  json::Codec<std::vector<Groove>>::write(grooves, p.grooves);
  o.insert("grooves", grooves.take());
  return o;
}

json::Value project_record(const Project& project) {
  json::Object o;
  o.insert("name", project.name);
  o.insert("materials", forms_of<Material>(project.materials, material_form));
  o.insert("edges", forms_of<EdgeMaterial>(project.edges, edge_banding_form));
  o.insert("ids", id_list(project_ids(project)));
  return o;
}

Status add_log_line(ScriptBridge& bridge, std::string line) {
  // The log is printed or shown whole at the end: a logging loop must not fill the memory or
  // the terminal. A line takes at least the room of its entry, so empty lines count too.
  const std::uint64_t cost = std::max<std::uint64_t>(line.size(), sizeof(std::string));
  if (cost > max_script_log_bytes - bridge.log_bytes) return fail(std::string(msg("the script's log is larger than 64 MiB")));
  bridge.log_bytes += cost;
  bridge.outcome.log.push_back(std::move(line));
  return {};
}

Result<json::Value> dispatch_bridge_command(ScriptBridge& bridge, std::string_view command, const json::Value& argument) {
  if (command == "log") {
    VELK_TRY(add_log_line(bridge, argument_text(argument)));
    return json::Value();
  }
  if (command == "part") {
    const std::vector<BuiltPart>& parts = lent_parts(bridge);
    const auto index = find_part(parts, argument);
    if (!index) return no_part();
    return part_record(parts, *index);
  }
  if (command == "parts") return part_keys_value(bridge);
  if (command == "exec") return exec_command(bridge, argument);
  if (command == "form") {
    bridge.outcome.forms.push_back(argument);
    return json::Value();
  }
  if (command == "project") return project_field(bridge.history.project, argument);
  if (command == "new_ids") return new_ids(bridge);
  if (command == "first_part") return first_part_of(bridge, argument);
  if (command == "include") return include_file(bridge, argument);
  if (command == "revision") return json::Value(bridge.revision);
  if (command == "unselect") {
    bridge.selection.clear();
    return json::Value();
  }
  if (command == "selection") return selection_keys(bridge);
  if (is_file_command(command)) {
    bridge.outcome.used_files = true;
    return run_file_command(bridge.script_folder, command, argument, bridge.history.file);
  }
  return fail(fmt::format(msg("bridge: unknown command “{}”"), command));
}

Result<std::string> bridge_log(JsContext& context, std::span<const std::string> args) {
  ScriptBridge* bridge = context.host<ScriptBridge>();
  if (!bridge) return fail(std::string(msg("internal error: the bridge was not released")));
  VELK_TRY(add_log_line(*bridge, args.empty() ? std::string() : args[0]));
  return std::string();
}

Result<std::string> bridge_call(JsContext& context, std::span<const std::string> args) {
  const std::string command = args.empty() ? std::string() : args[0];
  auto parsed = json::parse(args.size() >= 2 ? std::string_view(args[1]) : std::string_view("null"));
  const json::Value argument = parsed ? std::move(*parsed) : json::Value();
  ScriptBridge* bridge = context.host<ScriptBridge>();
  if (!bridge) return fail(std::string(msg("internal error: the bridge was not released")));
  return json::to_compact(VELK_TRY(dispatch_bridge_command(*bridge, command, argument)));
}

}  // namespace velk
