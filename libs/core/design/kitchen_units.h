#pragma once
// Kitchen units: one cabinet with the defaults of its kind (kitchen.add), and the same unit made
// as an element of a kitchen run, stood against its wall.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/io/units/run_records.h"
#include "core/json/value.h"
#include "core/model/kitchen_decor.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The base defaults {height 820, depth 560, plinth 100, legs, rails 100} with `extra` laid over.
json::Object base_unit_defaults(const json::Object& extra);

// The number under the key; 0 when absent or not a number.
double number_field(const json::Object& object, std::string_view key);

// The shelves of a tall unit: for i in [a, b) one {"height": floor(i × s − t)}.
json::Array tall_unit_shelves(double s, double t, int a, int b);

// The project's material of that name, or none.
const Material* find_material_quiet(const Project& project, std::string_view name);

// kitchen.add: {"id": n} of the new cabinet.
Result<json::Value> add_kitchen_unit(Project& project, const json::Value& params);
// The same with the new cabinet's number given (a kitchen run counts its own numbers).
Result<json::Value> add_kitchen_unit(Project& project, const json::Value& params, Id id);

// The dispatcher's entry for kitchen.add.
Result<json::Value> kitchen_add_command(Project& project, std::string_view name, const json::Value& params);

// One element of a run: an empty stretch, or a unit that was added.
struct RunGap {
  double width = 0;
  bool operator==(const RunGap&) const = default;
};
struct RunUnit {
  Id id = 0;
  double width = 0;  // the added cabinet's width
  std::optional<RunCutout> cutout;
  bool operator==(const RunUnit&) const = default;
};
using RunEntry = std::variant<RunGap, RunUnit>;

// What a run hands to every element it places.
struct RunPlace {
  const json::Object* common = nullptr;  // the run's shared unit fields
  Point origin{};
  double along = 0;   // where the unit starts along its wall (x on the back wall, z on a side wall)
  double bottom = 0;  // height of its underside
  Wall wall = WallBack{};
  double right_x = 0;
  std::optional<std::string> blind;  // the side offered to a corner unit
};

// Merges the common fields with the element, adds the unit with number `id` and stands it
// against its wall (turned to face the room, moved off the wall by its back).
Result<RunEntry> place_run_unit(Project& project, const RunPlace& place, const json::Value& element, Id id);

}  // namespace velk
