/*
 * Turns palette buttons into changes of the armed tools or into design commands. The tool logic
 * works on the tools and ruler passed to it, and returns true when the front view is wanted; the
 * App functions around it then switch the view. Adding a module goes another way: a place is
 * computed from what the project holds, module_command builds the command, and add_module runs it
 * and selects the result. Defaults such as material and edge are the first of the project's lists.
 */
#include "app/palette_actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/app.h"
#include "app/command.h"
#include "app/parts.h"
#include "app/script_window.h"
#include "app/selection.h"
#include "app/selection_actions.h"
#include "core/geometry/frames.h"
#include "core/i18n/message.h"
#include "core/model/fastener_defs.h"
#include "core/model/queries.h"
#include "core/parts/joints/hardware_drill.h"

namespace velk {

std::string first_fastener_kind() {
  const std::vector<Def> defs = builtin_fastener_defs();
  return defs.empty() ? std::string() : defs.front().name;
}

std::string_view modify_tool_title(ModifyTool tool) {
  switch (tool) {
    case ModifyTool::Move: return msg("Move");
    case ModifyTool::Copy: return msg("Copy");
    case ModifyTool::Rotate: return msg("Rotate");
    case ModifyTool::Mirror: return msg("Mirror");
    case ModifyTool::MirrorCopy: return msg("Mirror copy");
    // None, like a value outside the enum, gets the empty title.
    case ModifyTool::None: break;
  }
  return "";
}

namespace {

// Consulted only for the start-up option; toggle_opening takes whatever kind it is given.
constexpr std::string_view opening_kinds[] = {"horizontal", "vertical", "front", "door", "drawers"};

bool is_opening_kind(std::string_view kind) { return std::ranges::find(opening_kinds, kind) != std::end(opening_kinds); }

// The transform, fastener and guide tools and the ruler go off.
void disarm_others(ArmedTools& tools, std::optional<RulerState>& ruler) {
  // The opening tool is left alone, because toggle_opening still has to read it; the other callers
  // reset it themselves. Only the fastener's on flag is cleared, so its chosen kind survives.
  tools.modify = ModifyTool::None;
  tools.fastener.on = false;
  tools.guide.reset();
  ruler.reset();
}

// Arms or disarms the opening tool of the kind; true when it was armed.
bool toggle_opening(ArmedTools& tools, std::optional<RulerState>& ruler, std::string_view kind, const Project* project) {
  // Runs before the material check, so the other tools go off even when no opening tool can be
  // armed.
  disarm_others(tools, ruler);
  if (tools.opening && tools.opening->name == kind) {
    tools.opening.reset();
    return false;
  }
  OpeningTool tool;
  if (tools.opening) {
    // Changing from one kind to another, say door to drawers, copies the whole tool, so material,
    // mount, gaps and fronts carry over and only the name changes.
    tool = *tools.opening;
  } else {
    if (!project || project->materials.empty()) return false;
    tool.material = project->materials.front().name;
    tool.fronts = "140 280 280";
  }
  tool.name = std::string(kind);
  tools.opening = std::move(tool);
  return true;
}

bool toggle_guide(ArmedTools& tools, std::optional<RulerState>& ruler, const Project* project) {
  // Must be read before disarm_others, which resets the guide; otherwise a second press would arm
  // it again instead of switching it off.
  const bool was_on = tools.guide.has_value();
  tools.opening.reset();
  disarm_others(tools, ruler);
  if (was_on || !project) return false;
  tools.guide = GuideTool{};
  return true;
}

std::optional<SelectionAction> selection_action_of(std::uint8_t value) {
  switch (value) {
    case 0: return selection_action::Delete{};
    case 1: return selection_action::Group{};
    case 2: return selection_action::Explode{};
    // An unknown number gives no action, and apply_palette_action then does nothing.
    default: return std::nullopt;
  }
}

// Height above the floor is the only thing that tells wall cabinets from floor cabinets here: y of
// 0 or less is floor, anything above is wall.
bool is_floor(const Cabinet& c) { return c.position[1] <= 0; }

// The largest right end of the cabinets that pass, and 0 when that is smaller or there are none.
double right_end(const Project& project, bool (*pass)(const Cabinet&)) {
  double x = 0;
  for (const Cabinet& c : project.cabinets)
    if (pass(c)) x = std::max(x, c.position[0] + c.width);
  return x;
}

json::Value edge_value(const Project& project) {
  // Without edge materials the command still carries its edge key, holding a JSON null.
  return project.edges.empty() ? json::Value() : json::Value(project.edges.front().name);
}

// These two differ in the type of y: a double here, an integer zero in position_x. It shows in the
// command text as 0.0 against 0, so swapping them changes the text the tests compare.
json::Value position(double x, double y) { return json::Array{json::Value(x), json::Value(y), json::Value(0)}; }
json::Value position_x(double x) { return json::Array{json::Value(x), json::Value(0), json::Value(0)}; }

PendingEdit wall_command(const Project& project, const std::string& material) {
  // Only raised cabinets push the new one to the right. Over a row of floor cabinets alone, the
  // first wall cabinet starts at x 0.
  const double xw = right_end(project, [](const Cabinet& c) { return !is_floor(c); });
  double top = 0;
  for (const Cabinet& c : project.cabinets)
    if (is_floor(c)) top = std::max(top, c.height);
  for (const Countertop& t : project.countertops) {
    const Result<Material> m = find_material(project, t.material);
    // A countertop whose material is not found counts as 38 thick. One at y 820 then has its top
    // at 858, which puts the wall cabinet at 1458.
    top = std::max(top, t.position[1] + (m ? m->thickness : 38.0));
  }
  // The cabinet hangs 600 above the highest floor cabinet or countertop, so a cabinet 820 high
  // gives 1420. With neither, it hangs at 1400.
  const double yw = top > 0 ? top + 600 : 1400;
  CommandParams p;
  p.insert("name", "Wall");
  p.insert("width", 600);
  p.insert("height", 720);
  p.insert("depth", 300);
  p.insert("material", material);
  p.insert("plinth", 0);
  p.insert("edge", edge_value(project));
  p.insert("doors", 1);
  p.insert("position", position(xw, yw));
  return {"cabinet.add", std::move(p)};
}

PendingEdit countertop_command(const Project& project, const std::string& material) {
  // These values stand when the project has no floor cabinet.
  double xl = 0, length = 600, height = 720, depth = 580;
  bool any = false;
  double least_x = 0, right = 0, tallest = 0, deepest = 0;
  for (const Cabinet& c : project.cabinets) {
    if (!is_floor(c)) continue;
    if (!any) {
      least_x = c.position[0];
      right = c.position[0] + c.width;
      tallest = c.height;
      deepest = c.depth;
      any = true;
      continue;
    }
    least_x = std::min(least_x, c.position[0]);
    right = std::max(right, c.position[0] + c.width);
    tallest = std::max(tallest, c.height);
    deepest = std::max(deepest, c.depth);
  }
  if (any) {
    // The top starts at 0, or further left if a cabinet does, and reaches at least to x 600. A
    // cabinet 600 wide at 100 gives start 0 and length 700; the same cabinet at -300 gives start
    // -300 and length 900.
    xl = std::min(0.0, least_x);
    length = std::max(600.0, right) - xl;
    height = std::max(720.0, tallest);
    // Adds 20 beyond the deepest cabinet, and takes shallower ones as 560, so the depth is at
    // least 580.
    depth = std::max(560.0, deepest) + 20;
  }
  CommandParams p;
  p.insert("material", material);
  p.insert("length", length);
  p.insert("depth", depth);
  p.insert("position", position(xl, height));
  p.insert("edge", edge_value(project));
  return {"countertop.add", std::move(p)};
}

PendingEdit kitchen_command(const Project& project, const std::string& material, std::string_view unit, double x0) {
  double xk = 0, yk = 0;
  if (unit == "wall" || unit == "dryer" || unit == "wall-corner") {
    xk = right_end(project, [](const Cabinet& c) { return !is_floor(c); });
    // Hanging units get a fixed height, whatever stands below them, unlike the plain wall cabinet.
    yk = 1400;
  } else {
    bool any_floor = false, all_straight = true;
    // Starts at the lowest double and not at 0, so that a row of cabinets ending left of the
    // origin keeps its own right end.
    double right = -std::numeric_limits<double>::max();
    for (const Cabinet& c : project.cabinets) {
      if (!is_floor(c)) continue;
      any_floor = true;
      all_straight = all_straight && c.rotation == 0;
      right = std::max(right, c.position[0] + c.width);
    }
    // Position plus width is the right end only for an unturned cabinet. One turned floor cabinet,
    // or none at all, makes the unit fall back to x0; otherwise it joins the row without a gap.
    xk = any_floor && all_straight ? right : x0;
  }
  CommandParams p;
  p.insert("kind", std::string(unit));
  p.insert("material", material);
  p.insert("edge", edge_value(project));
  p.insert("position", position(xk, yk));
  return {"kitchen.add", std::move(p)};
}

}  // namespace

bool change_armed_tools(ArmedTools& tools, std::optional<RulerState>& ruler, const PaletteAction& action, const Project* project) {
  switch (action.kind) {
    case PaletteActionKind::AddModule:
      // Adding a module clears only the opening and transform tools, and only if there is a
      // material to build with. Fastener, guide and ruler stay as they are.
      if (project && !project->materials.empty()) {
        tools.opening.reset();
        tools.modify = ModifyTool::None;
      }
      return false;
    case PaletteActionKind::OpeningTool:
      return toggle_opening(tools, ruler, action.text, project);
    case PaletteActionKind::TransformTool: {
      // Checked before the cast and before anything is disarmed, so a number out of range leaves
      // every tool as it was.
      if (action.value > static_cast<std::uint8_t>(ModifyTool::MirrorCopy)) return false;
      const auto tool = static_cast<ModifyTool>(action.value);
      // Remembered before disarm_others sets it to None; pressing the same button twice would
      // otherwise never switch the tool off.
      const ModifyTool was = tools.modify;
      tools.opening.reset();
      disarm_others(tools, ruler);
      tools.modify = was == tool ? ModifyTool::None : tool;
      return false;
    }
    case PaletteActionKind::FastenerTool: {
      const bool was_on = tools.fastener.on;
      tools.opening.reset();
      disarm_others(tools, ruler);
      tools.fastener.on = !was_on;
      return false;
    }
    case PaletteActionKind::Ruler: {
      const bool was_on = ruler.has_value();
      tools.opening.reset();
      disarm_others(tools, ruler);
      // Switching on always begins with a fresh RulerState, so nothing from an earlier use is
      // carried over.
      if (!was_on) ruler = RulerState{};
      return false;
    }
    case PaletteActionKind::GuideTool:
      return toggle_guide(tools, ruler, project);
    case PaletteActionKind::SelectionAction:
    case PaletteActionKind::HardwareTab:
    case PaletteActionKind::ModelCheck:
    case PaletteActionKind::Script:
      return false;
  }
  return false;
}

void apply_palette_action(App& app, const PaletteAction& action) {
  switch (action.kind) {
    case PaletteActionKind::AddModule:
      add_module(app, action.text);
      return;
    case PaletteActionKind::OpeningTool:
      toggle_opening_tool(app, action.text);
      return;
    case PaletteActionKind::GuideTool:
      toggle_guide_tool(app);
      return;
    case PaletteActionKind::SelectionAction:
      if (const auto selection = selection_action_of(action.value)) apply_selection_action(app, *selection);
      return;
    case PaletteActionKind::HardwareTab:
      app.dock_focus.push_back(AppTab::Hardware);
      return;
    case PaletteActionKind::ModelCheck:
      start_model_check(app);
      return;
    case PaletteActionKind::Script:
      run_script_file(app);
      return;
    // None of these three asks for the front view, so the result can be dropped.
    case PaletteActionKind::TransformTool:
    case PaletteActionKind::FastenerTool:
    case PaletteActionKind::Ruler:
      (void)change_armed_tools(app.tools, app.ruler, action, active_project(app));
      return;
  }
}

double placement_x(std::span<const BuiltPart> parts, const Project* project) {
  // Marks that nothing was counted yet. Starting from 0 would lose models lying wholly left of the
  // origin: a right end of -80.5 has to give -31.
  constexpr double lowest = -std::numeric_limits<double>::max();
  double m = lowest;
  auto take = [&m](double x) {
    // A NaN end is left out, so one bad box cannot decide the place; if all are NaN, the result is
    // 0.
    if (!std::isnan(x)) m = std::max(m, x);
  };
  for (const BuiltPart& p : parts) take(p.box_origin[0] + p.box_size[0]);
  if (project) {
    for (const HardwareItem& item : hardware_items(*project)) {
      const Point& lo = item.furniture.lo;
      const Point& hi = item.furniture.hi;
      // The three bits of the number choose high or low for x, y and z: corner 5 is high x, low y,
      // high z. All eight are tried because in a turned frame any of them may reach furthest
      // right.
      for (int corner = 0; corner < 8; ++corner) {
        const Point p{corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2]};
        take(frame_to_world(item.world, p)[0]);
      }
    }
  }
  if (m == lowest) return 0;
  // The gap is added before rounding, and halves go away from zero: 1234.5 becomes 1284.5 and then
  // 1285.
  return std::round(m + 50);
}

double next_placement_x(const App& app) { return placement_x(*app.built_parts.parts, active_project(app)); }

std::optional<PendingEdit> module_command(const Project& project, std::string_view kind, double x0) {
  if (project.materials.empty()) return std::nullopt;
  const std::string& material = project.materials.front().name;
  if (kind == "wall") return wall_command(project, material);
  if (kind == "countertop") return countertop_command(project, material);
  // Cuts off the eight characters of the prefix, so "kitchen:sink" passes on "sink".
  if (kind.starts_with("kitchen:")) return kitchen_command(project, material, kind.substr(8), x0);
  CommandParams p;
  if (kind == "cabinet") {
    p.insert("width", 600);
    p.insert("height", 820);
    p.insert("depth", 560);
    p.insert("material", material);
    p.insert("plinth", 100);
    p.insert("edge", edge_value(project));
    p.insert("doors", 1);
    p.insert("position", position_x(x0));
    return PendingEdit{"cabinet.add", std::move(p)};
  }
  if (kind == "corner") {
    p.insert("width_x", 1000);
    p.insert("width_z", 1000);
    p.insert("height", 820);
    p.insert("depth", 560);
    p.insert("material", material);
    p.insert("plinth", 100);
    p.insert("doors", true);
    p.insert("edge", edge_value(project));
    p.insert("position", position_x(x0));
    return PendingEdit{"corner.add", std::move(p)};
  }
  // Any kind not matched above ends here as a vertical panel.
  p.insert("material", material);
  p.insert("plane", "vertical");
  p.insert("size", json::Array{json::Value(560), json::Value(720)});
  p.insert("position", position_x(x0));
  return PendingEdit{"panel.add", std::move(p)};
}

void add_module(App& app, std::string_view kind) {
  const Project* project = active_project(app);
  if (!project) return;
  std::optional<PendingEdit> command = module_command(*project, kind, next_placement_x(app));
  // Leaves before the tools are touched, so without a material the button changes nothing. Once
  // past this point, the tools are disarmed even if the command then fails.
  if (!command) return;
  (void)change_armed_tools(app.tools, app.ruler, PaletteAction{.kind = PaletteActionKind::AddModule}, project);
  const Result<json::Value> reply = run_document_command(app, command->name, std::move(command->params));
  if (!reply) return;
  const json::Value* id = reply->find("id");
  if (!id || id->type() != json::Type::Unsigned) return;
  const std::uint64_t wanted = id->as_unsigned();
  // Read after the command has run, since the new part can only be in the list as it stands then.
  const std::vector<BuiltPart>& parts = *app.built_parts.parts;
  const auto part = std::ranges::find_if(parts, [&](const BuiltPart& p) { return p.object == wanted || p.panel == wanted; });
  if (part == parts.end()) return;
  Document& document = active_document(app);
  document.selected_parts.clear();
  document.selected_object.reset();
  // Additive selection is held off during the call so that the new part becomes the whole
  // selection, and its earlier value is put back afterwards.
  const bool additive = std::exchange(app.additive_selection, false);
  select_part(app, static_cast<std::size_t>(part - parts.begin()));
  app.additive_selection = additive;
}

void toggle_opening_tool(App& app, std::string_view kind) {
  // Only arming changes the view; switching a tool off leaves the user where they are.
  if (toggle_opening(app.tools, app.ruler, kind, active_project(app))) app.main_view = MainView::Front;
}

void toggle_guide_tool(App& app) {
  if (toggle_guide(app.tools, app.ruler, active_project(app))) app.main_view = MainView::Front;
}

void apply_start_tool(App& app, std::string_view tool) {
  if (tool == "move") {
    // Move and fasten are set directly: they neither toggle nor disarm other tools. An opening
    // kind goes through the toggle and does both.
    app.tools.modify = ModifyTool::Move;
  } else if (tool == "fasten") {
    app.tools.fastener.on = true;
  } else if (is_opening_kind(tool)) {
    toggle_opening_tool(app, tool);
  }
}

}  // namespace velk
