/*
 * Plans a kitchen by running run_kitchen on a copy of the project and reporting on the result,
 * while the project itself is only read. The reply joins the wall runs from that trial, now with
 * length and free length, the room's items, and the notes from the layout and room checks. The
 * length check of the run is switched off, so a layout that is too long comes back as a negative
 * free length instead of an error.
 */
#include "core/design/kitchen_plan.h"

#include <array>
#include <cmath>

#include "core/check/kitchen_layout.h"
#include "core/check/room_check.h"
#include "core/design/kitchen_run.h"
#include "core/design/kitchen_run_support.h"
#include "core/io/snapshot.h"
#include "core/io/units/room_json.h"
#include "core/json/json.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {

namespace {

// Used for a side wall that has no object of its own in the parameters, so that wall_length can
// still be asked with the room alone.
const json::Value empty_object{json::Object{}};

bool room_applies(const Project& project, const json::Value& params) {
  if (!project.room) return false;
  const json::Value* origin = params.find("origin");
  if (origin == nullptr) return true;
  auto point = json::from_json<Point>(*origin);
  // An origin that cannot be read has already made run_kitchen fail, so this answer never reaches
  // a reply.
  if (!point) return true;
  // The same 0.5 mm rule as in run_kitchen, and the two must agree or the plan would measure
  // against another room. An offset of 0.4 still applies, 0.5 does not, and the negated test also
  // turns down NaN.
  for (int k = 0; k < 3; ++k)
    if (!(std::abs((*point)[k] - project.room->origin[k]) < 0.5)) return false;
  return true;
}

double number_or_zero(const json::Value* v) { return v != nullptr && v->is_number() ? v->as_double() : 0; }

}  // namespace

json::Array plan_room_items(std::span<const Item> items) {
  json::Array list;
  for (const Item& item : items) {
    // Kind and wall are taken from the serialized item, so they are spelled as the project's own
    // JSON spells them.
    const json::Value value = serialize_item_value(item);
    json::Object o;
    o.insert("name", item.name);
    o.insert("kind", *value.find("kind"));
    o.insert("wall", *value.find("wall"));
    o.insert("from", item.at);
    o.insert("to", item.at + item.width);
    o.insert("bottom", item.bottom);
    o.insert("top", item.bottom + item.height);
    // The offset from the wall counts as reach: a depth of 100 set off by 20 gives 120.
    o.insert("depth", item.depth + item.off);
    list.emplace_back(std::move(o));
  }
  return list;
}

Result<json::Value> plan_kitchen(const Project& project, const json::Value& params) {
  Project copy = copy_project(project);
  json::Value run = VELK_TRY(run_kitchen(copy, params, false));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(copy));
  json::Array notes;
  for (const Issue& note : VELK_TRY(kitchen_layout_notes(copy))) notes.emplace_back(note.message);
  for (const Issue& finding : check_room(copy, parts)) notes.emplace_back(finding.message);

  const bool applies = room_applies(project, params);
  const Room* room = applies ? &*project.room : nullptr;
  json::Value walls = run.find("walls") != nullptr ? *run.find("walls") : json::Value(json::Array{});
  if (walls.is_array())
    for (json::Value& entry : walls.as_array()) {
      const json::Value* wall = entry.find("wall");
      if (!entry.is_object() || wall == nullptr || !wall->is_string()) continue;
      const std::string& name = wall->as_string();
      if (name != "back" && name != "left" && name != "right") continue;
      // The back wall has its length at the top level of the parameters, a side wall inside its
      // own object.
      const json::Value* side = name == "back" ? &params : params.find(name);
      const json::Value& source = side != nullptr && side->is_object() ? *side : empty_object;
      const std::optional<double> length = wall_length(source, room, name);
      if (!length) continue;
      // The longer of the base and wall rows decides what is left. A missing end counts as 0.
      const double end = std::max(number_or_zero(entry.find("base_end")), number_or_zero(entry.find("wall_end")));
      entry.as_object().insert("length", *length);
      // Rounded to a tenth of a millimetre: 3000 - 2650.04 = 349.96 becomes 350.0.
      entry.as_object().insert("free", std::round((*length - end) * 10) / 10);
    }

  json::Object reply;
  reply.insert("walls", std::move(walls));
  reply.insert("room", room != nullptr ? plan_room_items(room->items) : json::Array{});
  reply.insert("notes", std::move(notes));
  return json::Value(std::move(reply));
}

Result<json::Value> kitchen_plan_command(Project& project, std::string_view, const json::Value& params) {
  return plan_kitchen(project, params);
}

}  // namespace velk
