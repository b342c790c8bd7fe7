/*
 * Creates, changes and removes the project's room and the items on its walls. Changes work on
 * JSON: the given parameters are laid over a starting record, either the current one or the
 * defaults of the item's kind, and the result is read back as a typed record and checked with the
 * whole room. Items are put into the room before that check, so after an error the caller must
 * drop the project copy it passed in.
 */
#include "core/design/room_commands.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/command_helpers.h"
#include "core/design/params.h"
#include "core/check/room_check.h"
#include "core/i18n/translate.h"
#include "core/io/units/room_json.h"
#include "core/json/json.h"

namespace velk {

namespace {

// Where a new item of each kind starts; a height of 0 reaches the ceiling.
struct ItemDefaults {
  double width = 0;
  double height = 0;
  // Height of the lower side above the floor.
  double bottom = 0;
  double depth = 0;
  // Gap between the item and its wall.
  double off = 0;
  std::string_view label;  // the default name, numbered by its insert
};

// Indexed by the numeric value of ItemKind, so the rows must stay in the order of that enum, and a
// new kind needs its row here.
constexpr std::array<ItemDefaults, 7> item_defaults{{
    {1200, 1400, 850, 50, 0, msg("Window {}")},
    {800, 2100, 0, 50, 0, msg("Door {}")},
    {1000, 2100, 0, 50, 0, msg("Opening {}")},
    {50, 0, 0, 50, 30, msg("Pipe {}")},
    {800, 500, 150, 100, 40, msg("Radiator {}")},
    {400, 0, 0, 400, 0, msg("Column {}")},
    {400, 600, 1500, 350, 0, msg("Box {}")},
}};

// Used when `diameter` is missing or is not a number.
constexpr double default_pipe_diameter = 50;
constexpr double pipe_wall_gap = 30;

const ItemDefaults& defaults_of(ItemKind kind) { return item_defaults[static_cast<std::size_t>(kind)]; }

// The back and front walls run along the room's width, the two side walls along its depth.
double wall_length(const Room& room, Side wall) {
  return wall == Side::Back || wall == Side::Front ? room.width : room.depth;
}

// Each key of `params` but those skipped replaces the field of that name.
void lay_over(json::Value& record, const json::Value& params, std::initializer_list<std::string_view> skipped) {
  // Anything but an object leaves the record as it was; put_room rules that out beforehand with
  // require_object.
  if (!params.is_object()) return;
  for (const auto& [key, value] : params.as_object())
    if (std::ranges::find(skipped, key) == skipped.end()) record.as_object().insert(key, value);
}

json::Object start_object(const ItemDefaults& d) {
  json::Object o;
  o.insert("width", json::Value(d.width));
  o.insert("height", json::Value(d.height));
  o.insert("bottom", json::Value(d.bottom));
  o.insert("depth", json::Value(d.depth));
  o.insert("off", json::Value(d.off));
  return o;
}

// A new room is read from the parameters alone, so width and depth are required. For an existing
// room the parameters are a patch: {"width": 4000} changes the width and keeps everything else,
// items included.
Result<json::Value> put_room(Project& project, const json::Value& params) {
  Room room;
  if (!project.room) {
    if (params.find("width") == nullptr || params.find("depth") == nullptr)
      return fail(msg("room.set: a new room needs its width (the back wall) and depth (the side walls)"));
    room = VELK_TRY(read_record(params, read_room, "room"));
  } else {
    VELK_TRY(require_object(params));
    json::Value value = serialize_room_value(*project.room);
    lay_over(value, params, {});
    room = VELK_TRY(read_record(value, read_room, "parameters"));
  }
  // The check runs on the local copy, so a refused room leaves the project's own room untouched.
  VELK_TRY(validate_room(room));
  project.room = std::move(room);
  return json::Value();
}

// Builds the item in layers whose order matters: defaults of the kind, pipe sizes, the caller's
// parameters, the height up to the ceiling, and last the default name. Each layer may rely on or
// replace what the earlier ones set.
Result<json::Value> add_item(Room& room, const json::Value& params) {
  const json::Value* kind_value = VELK_TRY(param_value(params, "kind"));
  auto kind = json::from_json<ItemKind>(*kind_value);
  if (!kind) return fail(prefixed("kind", kind.error()));
  const ItemDefaults& defaults = defaults_of(*kind);
  json::Object start = start_object(defaults);
  // `diameter` and `horizontal` only shape the starting sizes. An explicit width, height or depth
  // still wins, because the parameters are laid over afterwards.
  if (*kind == ItemKind::Pipe) {
    const json::Value* given = params.find("diameter");
    const double diameter = given != nullptr && given->is_number() ? given->as_double() : default_pipe_diameter;
    const json::Value* horizontal = params.find("horizontal");
    // Only a JSON true makes the pipe horizontal. The wall is then required, since the default
    // width depends on its length.
    if (horizontal != nullptr && horizontal->type() == json::Type::Bool && horizontal->as_bool()) {
      const json::Value* wall_value = VELK_TRY(param_value(params, "wall"));
      auto wall = json::from_json<Side>(*wall_value);
      if (!wall) return fail(prefixed("wall", wall.error()));
      const json::Value* at_value = params.find("at");
      // With a back wall of 3000, `at` 500 and diameter 50, the pipe starts as 2500 wide, 50 high
      // and 50 deep.
      const double at = at_value != nullptr && at_value->is_number() ? at_value->as_double() : 0;
      // Along the wall on the floor, filling the rest of it.
      start.insert("width", json::Value(wall_length(room, *wall) - at));
      start.insert("height", json::Value(diameter));
      start.insert("bottom", json::Value(0.0));
      start.insert("depth", json::Value(diameter));
      start.insert("off", json::Value(pipe_wall_gap));
    } else {
      // Height stays 0 here, so an upright pipe reaches the ceiling unless a height is given.
      start.insert("width", json::Value(diameter));
      start.insert("depth", json::Value(diameter));
    }
  }
  json::Value object(std::move(start));
  // The two skipped keys have already been turned into sizes above.
  lay_over(object, params, {"horizontal", "diameter"});
  // Height 0: from the bottom up to the ceiling.
  if (const json::Value* height = object.find("height");
      height != nullptr && height->is_number() && height->as_double() == 0) {
    // Read after the parameters are laid over, so a given bottom counts: in a room 2700 high, a
    // column with bottom 200 becomes 2500 high.
    const json::Value* bottom = object.find("bottom");
    const double from = bottom != nullptr && bottom->is_number() ? bottom->as_double() : 0;
    object.as_object().insert("height", json::Value(room.height - from));
  }
  Item item = VELK_TRY(read_record(object, read_item, "room item"));
  if (item.name.empty()) {
    // Counted before the item is added, so a room with two windows names the next one with number
    // 3.
    const auto same_kind = std::ranges::count(room.items, item.kind, &Item::kind);
    item.name = translate(fmt::format(fmt::runtime(defaults.label), same_kind + 1));
  }
  room.items.push_back(std::move(item));
  VELK_TRY(validate_room(room));
  return number_reply("index", room.items.size() - 1);
}

// An empty room refuses every index, as 0 is already past its end.
Result<std::size_t> item_index(const Room& room, const json::Value& params) {
  const std::uint64_t index = VELK_TRY(param_whole(params, "index"));
  if (index >= room.items.size()) return fail(fmt::format(msg("the room has no item {}"), index));
  return static_cast<std::size_t>(index);
}

// `index` only picks the item and is kept out of its record. The rule that height 0 reaches the
// ceiling belongs to add_item and is not applied here.
Result<json::Value> set_item(Room& room, const json::Value& params) {
  const std::size_t index = VELK_TRY(item_index(room, params));
  json::Value value = serialize_item_value(room.items[index]);
  lay_over(value, params, {"index"});
  room.items[index] = VELK_TRY(read_record(value, read_item, "parameters"));
  VELK_TRY(validate_room(room));
  return json::Value();
}

Result<json::Value> remove_item(Room& room, const json::Value& params) {
  const std::size_t index = VELK_TRY(item_index(room, params));
  // Later items move down by one, so indices the caller holds beyond this one are no longer right.
  room.items.erase(room.items.begin() + static_cast<std::ptrdiff_t>(index));
  return json::Value();
}

}  // namespace

Result<json::Value> set_room(Project& project, std::string_view, const json::Value& params) {
  return put_room(project, params);
}

Result<json::Value> remove_room(Project& project, std::string_view, const json::Value&) {
  if (!project.room) return fail(msg("there is no room"));
  project.room.reset();
  return json::Value();
}

Result<json::Value> add_room_item(Project& project, std::string_view, const json::Value& params) {
  if (!project.room) return fail(msg("no room yet: room.set {width, depth} first"));
  return add_item(*project.room, params);
}

Result<json::Value> set_room_item(Project& project, std::string_view, const json::Value& params) {
  if (!project.room) return fail(msg("there is no room"));
  return set_item(*project.room, params);
}

Result<json::Value> remove_room_item(Project& project, std::string_view, const json::Value& params) {
  if (!project.room) return fail(msg("there is no room"));
  return remove_item(*project.room, params);
}

}  // namespace velk
