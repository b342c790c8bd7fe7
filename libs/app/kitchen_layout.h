#pragma once
// The kitchen layout window's state and its build: the wall rows of unit tokens, the materials
// and decor chosen, and the one `kitchen.run` command that "Build the kitchen" sends.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"

namespace velk {

struct App;

// Kept for the whole run of the window, across documents: rows typed for one project are
// offered again for the next.
struct KitchenLayoutState {
  // Back wall base and wall units, left wall base and wall, right wall base and wall.
  std::array<std::string, 6> rows = {"base-corner sink:800@480x420 drawers", "wall-corner wall:310 dryer wall", "", "", "",
                                     ""};
  std::optional<std::string> material, edge, door_edge, countertop, back;
  bool back_chosen = false;  // the user picked `back` (none included) in the window
  bool plinth_strips = true;
  std::string plinth_profile;
  std::optional<std::string> visor;
  std::string cornice_profile;
  std::string top_plinth_profile;
  std::optional<double> handle_centres = 128;
  bool operator==(const KitchenLayoutState&) const = default;
};

// The build parameters' key of each row, in the order of `rows`.
inline constexpr std::array<const char*, 6> kitchen_row_keys = {"base", "wall", "left.base", "left.wall", "right.base",
                                                                "right.wall"};

// The material stays while the project has it, else the first material; the back panel follows
// the first board of at most 6 mm until the user has chosen one.
void keep_kitchen_choices_valid(KitchenLayoutState& state, const Project& project);

// The parser's error text for a row that does not parse (English); none for a row that parses,
// blank ones included.
std::optional<std::string> kitchen_row_error(std::string_view row);
// "Build the kitchen" is enabled: a carcass material, every row parses, one row is not blank.
bool kitchen_build_enabled(const KitchenLayoutState& state);

// The parameters of `kitchen.run`. Rows that do not parse, or parse into no unit, are left out.
// `placement_x` is the palette's `next_placement_x` (palette_actions.h) when no room is there.
json::Value kitchen_build_params(const KitchenLayoutState& state, const Project& project, double placement_x);

// "Build the kitchen": the command on the active document; a success closes the window and lets
// the 3D view fit the new kitchen, a refusal keeps the window open with the message shown.
void build_kitchen(App& app);

}  // namespace velk
