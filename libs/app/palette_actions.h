#pragma once
// What a palette button does: arm or disarm a tool, add a module at a computed place, run a
// selection action, show the hardware library, check the model. New objects are design commands
// through the one command path; arming a tool changes only the App's armed tools.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/field_edits.h"
#include "app/palette_tools.h"
#include "core/model/project.h"
#include "view/ruler.h"

namespace velk {

struct App;

enum class PaletteActionKind : std::uint8_t {
  AddModule = 0,        // text: the module kind
  OpeningTool = 1,      // text: the opening kind
  TransformTool = 2,    // value: a ModifyTool
  SelectionAction = 3,  // value: 0 delete, 1 group, 2 explode
  HardwareTab = 4,
  FastenerTool = 5,
  ModelCheck = 6,
  Script = 7,
  Ruler = 8,
  GuideTool = 9,
};

struct PaletteAction {
  PaletteActionKind kind = PaletteActionKind::AddModule;
  std::string text;
  std::uint8_t value = 0;
  bool operator==(const PaletteAction&) const = default;
};

// What an action does to the armed tools and the ruler, given the active project (none for a
// read-only Bazis model). True when the main view is to switch to the front view. The palette
// calls it on a copy to draw the panel of the frame's action; `apply_palette_action` on the App.
bool change_armed_tools(ArmedTools& tools, std::optional<RulerState>& ruler, const PaletteAction& action, const Project* project);

void apply_palette_action(App& app, const PaletteAction& action);

// The x of a new module: 50 mm right of every part and hardware model, whole millimetres; 0 for
// an empty model.
double next_placement_x(const App& app);
double placement_x(std::span<const BuiltPart> parts, const Project* project);

// The command that adds a module of the kind at `x0`; none without a material.
std::optional<PendingEdit> module_command(const Project& project, std::string_view kind, double x0);

// Adds the module through one command and selects its first part. Nothing on a read-only model
// or a project without materials.
void add_module(App& app, std::string_view kind);

void toggle_opening_tool(App& app, std::string_view kind);
void toggle_guide_tool(App& app);

// The start-up option `--tool`: "move", "fasten" or an opening kind; anything else does nothing.
void apply_start_tool(App& app, std::string_view tool);

}  // namespace velk
