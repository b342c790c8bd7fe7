/*
 * Turns the kitchen layout window's choices into the parameters of the "kitchen.run" command and
 * runs it. keep_kitchen_choices_valid ties the chosen materials to those the project has,
 * kitchen_row_error and kitchen_build_enabled judge the typed rows, and build_kitchen sends what
 * kitchen_build_params makes of them. All work on one KitchenLayoutState, and rows are parsed from
 * their text each time they are needed.
 */
#include "app/kitchen_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app.h"
#include "app/command.h"
#include "app/palette_actions.h"
#include "core/design/kitchen_plan_line.h"
#include "core/geometry/frames.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
bool project_has_material(const Project& project, const std::string& name) {
  return std::ranges::any_of(project.materials, [&](const Material& m) { return m.name == name; });
}

std::string kitchen_trimmed(std::string_view text) { return std::string(trim_white_space(text)); }

// A whole number of millimetres is written as one, as users type it.
json::Value kitchen_number(double x) {
  // 600.0 becomes 600 and 600.5 stays as it is. The limit lies below 2^53, where each whole double
  // is exact and fits the integer; infinity fails it and NaN fails the first test, so neither
  // reaches the cast.
  return x == std::trunc(x) && std::abs(x) < 9e15 ? json::Value(static_cast<std::int64_t>(x)) : json::Value(x);
}

json::Value kitchen_object(const char* key, json::Value value) {
  json::Object o;
  o.insert(key, std::move(value));
  return json::Value(std::move(o));
}
}  // namespace

void keep_kitchen_choices_valid(KitchenLayoutState& state, const Project& project) {
  // A name the project no longer has gives way to its first material, or to none in an empty
  // project.
  if (!state.material || !project_has_material(project, *state.material))
    state.material = project.materials.empty() ? std::nullopt : std::optional(project.materials.front().name);
  // An unchosen back is picked anew on each call: the first material of 6 or less in project
  // order, so 16, 4, 3 gives the 4. A deliberate "no back" survives, since back_chosen is set and
  // `back` is empty.
  if (!state.back_chosen || (state.back && !project_has_material(project, *state.back))) {
    const auto thin = std::ranges::find_if(project.materials, [](const Material& m) { return m.thickness <= 6; });
    state.back = thin == project.materials.end() ? std::nullopt : std::optional(thin->name);
  }
}

std::optional<std::string> kitchen_row_error(std::string_view row) {
  Result<json::Array> units = parse_kitchen_units(row);
  if (units) return std::nullopt;
  return units.error();
}

bool kitchen_build_enabled(const KitchenLayoutState& state) {
  if (!state.material) return false;
  if (std::ranges::any_of(state.rows, [](const std::string& row) { return kitchen_row_error(row).has_value(); })) return false;
  // Rows without errors are not enough: at least one must hold more than white space.
  return std::ranges::any_of(state.rows, [](const std::string& row) { return !trim_white_space(row).empty(); });
}

json::Value kitchen_build_params(const KitchenLayoutState& state, const Project& project, double placement_x) {
  json::Object params;
  // Beside the model without a room; in the room's corner, over the kitchen built before, with one.
  if (!project.room) params.insert("origin", json::Value(json::Array{json::Value(placement_x), json::Value(0), json::Value(0)}));
  else params.insert("replace", json::Value(true));
  params.insert("material", state.material ? json::Value(*state.material) : json::Value());
  // Row i belongs to kitchen_row_keys[i], so the two must keep the same order. A row that is empty
  // or does not parse adds no key.
  for (std::size_t i = 0; i < state.rows.size(); ++i) {
    Result<json::Array> units = parse_kitchen_units(state.rows[i]);
    if (!units || units->empty()) continue;
    const std::string_view key = kitchen_row_keys[i];
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) {
      params.insert(std::string(key), json::Value(std::move(*units)));
      continue;
    }
    const std::string outer(key.substr(0, dot));
    // A key "a.b" puts its units under "b" in an object "a". Looking first for "a" lets a second
    // key with the same outer part join it instead of replacing it.
    json::Value* side = params.find(outer);
    if (!side) side = &params.insert(outer, json::Value(json::Object{}));
    side->as_object().insert(std::string(key.substr(dot + 1)), json::Value(std::move(*units)));
  }
  // From here on, a choice not made leaves its key out altogether, unlike "material", which is
  // sent as null.
  if (state.edge) params.insert("edge", json::Value(*state.edge));
  if (state.door_edge) params.insert("door_edge", json::Value(*state.door_edge));
  if (state.back) params.insert("back", json::Value(*state.back));
  if (state.countertop) params.insert("countertop", kitchen_object("material", json::Value(*state.countertop)));
  if (state.plinth_strips) {
    const std::string profile = kitchen_trimmed(state.plinth_profile);
    // Strips without a profile still send "plinth", as an empty object; without the key no strips
    // would be asked for.
    params.insert("plinth", profile.empty() ? json::Value(json::Object{}) : kitchen_object("profile", json::Value(profile)));
  }
  if (state.visor) params.insert("visor", kitchen_object("material", json::Value(*state.visor)));
  if (const std::string cornice = kitchen_trimmed(state.cornice_profile); !cornice.empty())
    params.insert("cornice", kitchen_object("profile", json::Value(cornice)));
  // Sent only along with a countertop, even if a profile is typed.
  if (const std::string top = kitchen_trimmed(state.top_plinth_profile); !top.empty() && state.countertop)
    params.insert("top_plinth", kitchen_object("profile", json::Value(top)));
  if (state.handle_centres) params.insert("handle", kitchen_object("centres", kitchen_number(*state.handle_centres)));
  return json::Value(std::move(params));
}

void build_kitchen(App& app) {
  const Project* project = active_project(app);
  if (!project) return;
  json::Value params = kitchen_build_params(app.kitchen_layout, *project, next_placement_x(app));
  // On failure the window stays open with its rows and the camera is left alone, so the user can
  // correct the input and try again.
  if (!run_document_command(app, "kitchen.run", std::move(params))) return;
  app.open_windows.set(Window::KitchenLayout, false);
  // Asks for the view to be fitted again, now that the model has changed.
  app.three_d_view.fitted = false;
}

}  // namespace velk
