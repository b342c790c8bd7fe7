/*
 * Turns the JSON description of one kitchen unit into a cabinet in the project. Fields are laid in
 * layers, a later one replacing an earlier: the defaults of the kind, the caller's parameters,
 * then the id and width. For a unit of a run, place_run_unit first merges the shared settings with
 * the entry and adds the position on its wall, then calls add_kitchen_unit. Afterwards it finds
 * the new cabinet by id and moves it off the wall by the thickness of its back.
 */
#include "core/design/kitchen_units.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/design/params.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/units/run_records_json.h"
#include "core/model/queries.h"
#include "core/parts/part_makers.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Base lays the kind's entries over base_unit_defaults. Nothing takes those entries alone, which
// is why the wall and tall kinds bring their own height and depth.
enum class Start { Base, Nothing };

struct KindDefaults {
  std::string_view kind;
  double width;
  Start start;
  std::string_view name;  // template filled with the width
};

constexpr auto kinds = std::to_array<KindDefaults>({
    {"base", 600, Start::Base, msg("Base unit {}")},
    {"sink", 600, Start::Base, msg("Sink unit {}")},
    {"drawers", 600, Start::Base, msg("Drawer unit {}")},
    {"oven", 600, Start::Base, msg("Oven unit {}")},
    {"base-corner", 1060, Start::Base, msg("Base corner unit {}")},
    {"wall", 600, Start::Nothing, msg("Wall unit {}")},
    {"wall-corner", 750, Start::Nothing, msg("Wall corner unit {}")},
    {"dryer", 800, Start::Nothing, msg("Dish drainer unit {}")},
    {"tall", 600, Start::Nothing, msg("Tall unit {}")},
});

json::Value left_blind() {
  json::Object blind;
  blind.insert("side", "left");
  return blind;
}

// Serves a unit that is added without a position; a run always writes its own over it.
json::Value hung_position() { return json::Array{json::Value(0), json::Value(1400), json::Value(0)}; }

// The entries a kind lays over its start; `doors` is the door count by width.
json::Object kind_entries(std::string_view kind, int doors, const json::Value& params) {
  json::Object o;
  const auto wall_unit = [&](int door_count) {
    o.insert("height", 720);
    o.insert("depth", 300);
    o.insert("doors", door_count);
    o.insert("hangers", true);
    o.insert("position", hung_position());
  };
  if (kind == "base") {
    o.insert("doors", doors);
  } else if (kind == "sink") {
    o.insert("doors", doors);
    const json::Value* groove = params.find("back_groove");
    // A null back_groove counts as not given, so the upright rails are still set.
    if (groove == nullptr || groove->is_null()) o.insert("upright_rails", true);
  } else if (kind == "drawers") {
    o.insert("drawers", json::Array{json::Value(0), json::Value(0), json::Value(0)});
  } else if (kind == "oven") {
    o.insert("doors", 0);
    o.insert("oven", json::Object{});
  } else if (kind == "base-corner") {
    o.insert("doors", 1);
    o.insert("blind", left_blind());
  } else if (kind == "wall") {
    wall_unit(doors);
  } else if (kind == "wall-corner") {
    wall_unit(1);
    o.insert("blind", left_blind());
  } else if (kind == "dryer") {
    wall_unit(doors);
    o.insert("open_bottom", true);
  } else if (kind == "tall") {
    o.insert("height", 2120);
    o.insert("depth", 560);
    o.insert("plinth", 100);
    o.insert("legs", true);
    o.insert("doors", doors);
  }
  return o;
}

// Heights for a unit that names no shelves, with t the board thickness. A base unit of 820 with a
// plinth of 100 and 16 mm board gets one shelf at (820 - 100 - 48) / 2 = 336. A tall unit of 2120
// is divided by five, (2120 - 100 - 16) / 5 = 400.8, giving four shelves at 384, 785, 1186 and
// 1587. The other kinds get an empty list.
json::Array shelves_for(std::string_view kind, const json::Object& unit, double t) {
  const double h = number_field(unit, "height");
  const double p = number_field(unit, "plinth");
  if (kind == "base" || kind == "wall" || kind == "base-corner" || kind == "wall-corner") {
    json::Object shelf;
    shelf.insert("height", std::floor((h - p - 3 * t) / 2));
    return json::Array{json::Value(std::move(shelf))};
  }
  if (kind == "tall") return tall_unit_shelves((h - p - t) / 5, t, 1, 5);
  return {};
}

Cabinet* cabinet_by_id(Project& project, Id id) {
  // A unit just added is the last one.
  const SharedList<Cabinet>& cabinets = project.cabinets;
  // The search reads the const list, and only the cabinet found is opened for editing. For the
  // last cabinet, rend - it equals the list's size, so the index is size - 1.
  auto it = std::find_if(cabinets.rbegin(), cabinets.rend(), [id](const Cabinet& c) { return c.id == id; });
  return it == cabinets.rend() ? nullptr : &project.cabinets.edit(static_cast<std::size_t>(cabinets.rend() - it - 1));
}

}  // namespace

json::Object base_unit_defaults(const json::Object& extra) {
  json::Object o;
  o.insert("height", 820);
  o.insert("depth", 560);
  o.insert("plinth", 100);
  o.insert("legs", true);
  o.insert("rails", 100);
  // Laid last so that the kind's entries win over the defaults above.
  for (const auto& [key, value] : extra) o.insert(key, value);
  return o;
}

double number_field(const json::Object& object, std::string_view key) {
  const json::Value* v = object.find(key);
  // A missing field and one that is not a number both read as 0, so a wall unit without a plinth
  // needs no special case.
  return v != nullptr && v->is_number() ? v->as_double() : 0;
}

// Makes shelves for i from a up to but not including b, each at i * s - t rounded down; an a not
// below b gives none.
json::Array tall_unit_shelves(double s, double t, int a, int b) {
  json::Array shelves;
  for (int i = a; i < b; ++i) {
    json::Object shelf;
    shelf.insert("height", std::floor(i * s - t));
    shelves.emplace_back(std::move(shelf));
  }
  return shelves;
}

const Material* find_material_quiet(const Project& project, std::string_view name) {
  auto it = std::ranges::find(project.materials, name, &Material::name);
  return it == project.materials.end() ? nullptr : &*it;
}

Result<json::Value> add_kitchen_unit(Project& project, const json::Value& params) {
  // The kind and material are read before the number: their messages come first.
  VELK_TRY(param_string(params, "kind"));
  VELK_TRY(param_string(params, "material"));
  return add_kitchen_unit(project, params, VELK_TRY(next_id(project)));
}

Result<json::Value> add_kitchen_unit(Project& project, const json::Value& params, Id id) {
  const std::string kind = VELK_TRY(param_string(params, "kind"));
  const auto* defaults = std::ranges::find(kinds, kind, &KindDefaults::kind);
  const double default_width = defaults == kinds.end() ? 600 : defaults->width;
  const json::Value* given_width = params.find("width");
  const double width = given_width != nullptr && given_width->is_number() ? given_width->as_double() : default_width;
  const std::string material = VELK_TRY(param_string(params, "material"));
  const Material* board = find_material_quiet(project, material);
  if (board == nullptr) return fail(fmt::format(msg("no material “{}”"), material));
  const double t = board->thickness;
  // Exactly 600 still gets one door; anything wider gets two.
  const int doors = width <= 600 ? 1 : 2;
  // The kind is checked only after the material, so when both are wrong the message is about the
  // material.
  if (defaults == kinds.end())
    return fail(fmt::format(
        msg("kitchen unit kind must be base, sink, drawers, wall, base-corner, wall-corner, dryer, oven or tall, not “{}”"),
        kind));

  const json::Object entries = kind_entries(kind, doors, params);
  json::Object unit = defaults->start == Start::Base ? base_unit_defaults(entries) : entries;
  unit.insert("fastener", "Confirmat 7x50");
  // A lift brings the count down to one door, but doors in the parameters are laid later and still
  // win.
  if (const json::Value* lift = params.find("lift"); lift != nullptr && !lift->is_null()) unit.insert("doors", 1);
  VELK_TRY(require_object(params));
  for (const auto& [key, value] : params.as_object())
    if (key != "kind") unit.insert(key, value);
  // This waits until the parameters are in, because the shelf heights depend on the final height
  // and plinth.
  if (unit.find("shelves") == nullptr) unit.insert("shelves", shelves_for(kind, unit, t));
  // The id and width go in last, so an id in the parameters cannot replace the number chosen, and
  // a width that is not a number gives way to the default.
  unit.insert("id", json::Value(id));
  unit.insert("width", width);

  Cabinet cabinet = VELK_TRY(read_record(json::Value(std::move(unit)), read_cabinet, "kitchen unit"));
  if (cabinet.name.empty()) cabinet.name = translate(fmt::format(fmt::runtime(defaults->name), message_number_text(width)));
  fill_default_edges(project, cabinet);
  project.cabinets.push_back(std::move(cabinet));
  return number_reply("id", id);
}

Result<json::Value> kitchen_add_command(Project& project, std::string_view, const json::Value& params) {
  return add_kitchen_unit(project, params);
}

Result<RunEntry> place_run_unit(Project& project, const RunPlace& place, const json::Value& element, Id id) {
  if (!element.is_object()) return fail(std::string(msg("a unit: {kind, width?, …} or {gap: width}")));
  if (const json::Value* gap = element.find("gap")) {
    if (!gap->is_number() || !(gap->as_double() > 0)) return fail(std::string(msg("gap: a width in mm")));
    // A gap returns before the id is used, so it takes no number from the run.
    return RunGap{gap->as_double()};
  }
  // A copy, because the fields below change it while the shared settings must stay the same for
  // the next unit.
  json::Object unit = *place.common;

  // An oven unit has no back panel, yet stands off the wall as far as the others' backs.
  double stand_off = 0;
  const json::Value* kind = element.find("kind");
  if (kind != nullptr && kind->is_string() && kind->as_string() == "oven" && element.find("back") == nullptr) {
    const json::Value* back = unit.find("back");
    const json::Value* groove = unit.find("back_groove");
    const bool grooved = groove != nullptr && !groove->is_null();
    // Without a groove, the shared back's thickness is kept as the distance from the wall: a
    // shared back 3 mm thick gives 3. An unknown material leaves it at 0.
    if (back != nullptr && back->is_string() && !grooved)
      if (const Material* m = find_material_quiet(project, back->as_string())) stand_off = m->thickness;
    unit.erase("back");
    unit.erase("back_groove");
  }
  for (const auto& [key, value] : element.as_object())
    if (key != "cutout") unit.insert(key, value);

  const json::Value* unit_kind = unit.find("kind");
  // Applies only when neither the shared settings nor the entry names a blind side. Without a side
  // from the place, the kind's default, left, remains.
  if (place.blind && unit_kind != nullptr && unit_kind->is_string() &&
      (unit_kind->as_string() == "base-corner" || unit_kind->as_string() == "wall-corner") &&
      unit.find("blind") == nullptr) {
    json::Object blind;
    blind.insert("side", *place.blind);
    unit.insert("blind", std::move(blind));
  }

  const Point& o = place.origin;
  Point position{};
  int rotation = 0;
  if (std::holds_alternative<WallBack>(place.wall)) {
    position = {place.along, place.bottom, o[2]};
  } else if (std::holds_alternative<WallLeft>(place.wall)) {
    position = {o[0], place.bottom, place.along};
    rotation = 90;
  } else {
    position = {place.right_x, place.bottom, place.along};
    rotation = -90;
  }
  unit.insert("position", json::Array{json::Value(position[0]), json::Value(position[1]), json::Value(position[2])});
  if (rotation != 0) unit.insert("rotation", rotation);
  if (std::holds_alternative<WallRight>(place.wall) && unit.find("door_hinges") == nullptr)
    unit.insert("door_hinges", "right");

  const json::Value reply = VELK_TRY(add_kitchen_unit(project, json::Value(std::move(unit)), id));
  const json::Value* reply_id = reply.find("id");
  if (reply_id == nullptr || reply_id->type() != json::Type::Unsigned) return fail(std::string(msg("kitchen.add gave no id")));
  Cabinet* cabinet = cabinet_by_id(project, static_cast<Id>(reply_id->as_unsigned()));
  if (cabinet == nullptr) return fail(std::string(msg("kitchen.add lost the unit")));

  // The larger of the two is taken: an oven unit without a back uses the stand-off, the other
  // kinds their own back, since their stand-off is 0.
  const double j = std::max(back_thickness(project, *cabinet), stand_off);
  if (std::holds_alternative<WallBack>(place.wall)) {
    cabinet->position[2] += j;
  } else if (std::holds_alternative<WallLeft>(place.wall)) {
    cabinet->position[0] += j;
    // Turned by 90, the unit is positioned at its far end: along 600 and a width of 1060 give
    // 1660. The width comes from the finished cabinet, so the kind's default is already included.
    // On the right wall, turned by -90, it stays at the near end.
    cabinet->position[2] = place.along + cabinet->width;
  } else {
    cabinet->position[0] -= j;
  }

  RunUnit made{cabinet->id, cabinet->width, std::nullopt};
  // Read from the entry itself, because the key was kept out of the unit's fields above.
  if (const json::Value* cutout = element.find("cutout")) {
    auto read = deserialize_run_cutout(*cutout);
    if (!read) return fail(fmt::format(msg("cutout: {}"), read.error()));
    made.cutout = std::move(*read);
  }
  return made;
}

}  // namespace velk
