#include "app/palette_buttons.h"

#include <algorithm>
#include <array>

#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/model/queries.h"

namespace velk {

namespace {

constexpr std::array<std::string_view, 5> groups = {
    msg("Modules"), msg("Panels and fronts into an opening"), msg("Hardware"), msg("Modify selection"),
    msg("Checks and scripts")};

// When a button is enabled, and when it is drawn selected.
enum class Enabled : std::uint8_t { Modules, Always, Own, OwnSelection, OwnExplode, OwnTarget };
enum class Selected : std::uint8_t { Never, Opening, Transform, Fastener, Ruler, Guide };

struct ButtonRow {
  std::uint8_t group;
  std::uint8_t icon;
  std::string_view hint;
  PaletteActionKind kind;
  std::string_view text;
  std::uint8_t value;
  Enabled enabled;
  Selected selected;
};

using K = PaletteActionKind;
using E = Enabled;
using S = Selected;

constexpr std::array<ButtonRow, 24> rows = {{
    {0, 10, msg("Floor cabinet — placed to the right of the modules"), K::AddModule, "cabinet", 0, E::Modules, S::Never},
    {0, 11, msg("Wall cabinet — above the floor ones"), K::AddModule, "wall", 0, E::Modules, S::Never},
    {0, 12, msg("Corner unit (L-shaped)"), K::AddModule, "corner", 0, E::Modules, S::Never},
    {0, 13, msg("Countertop over the floor cabinets"), K::AddModule, "countertop", 0, E::Modules, S::Never},
    {0, 17, msg("Free panel — size and position in “Properties”"), K::AddModule, "panel", 0, E::Modules, S::Never},
    {1, 14, msg("Shelf: click into an opening in the front view"), K::OpeningTool, "horizontal", 0, E::Modules, S::Opening},
    {1, 15, msg("Partition: click into an opening in the front view"), K::OpeningTool, "vertical", 0, E::Modules, S::Opening},
    {1, 16, msg("Front panel (back, false panel) into an opening"), K::OpeningTool, "front", 0, E::Modules, S::Opening},
    {1, 18, msg("Door into an opening, with hinges and drilling"), K::OpeningTool, "door", 0, E::Modules, S::Opening},
    {1, 19, msg("Drawers into an opening, with runners"), K::OpeningTool, "drawers", 0, E::Modules, S::Opening},
    {2, 20, msg("Hardware library (.fr3d): baskets, hinges, runners"), K::HardwareTab, "", 0, E::Always, S::Never},
    {2, 21, msg("Fasteners: choose a type (confirmat, cam lock, dowel…) and apply to the selected cabinet or panels"),
     K::FastenerTool, "", 0, E::Own, S::Fastener},
    {3, 22, msg("Move by dX, dY, dZ (or drag in the front view)"), K::TransformTool, "", 0, E::OwnSelection, S::Transform},
    {3, 23, msg("Copy with offset, as an array"), K::TransformTool, "", 1, E::OwnSelection, S::Transform},
    {3, 24, msg("Rotate about an axis through the selection centre"), K::TransformTool, "", 2, E::OwnSelection, S::Transform},
    {3, 25, msg("Mirror"), K::TransformTool, "", 3, E::OwnSelection, S::Transform},
    {3, 26, msg("Mirror copy"), K::TransformTool, "", 4, E::OwnSelection, S::Transform},
    {3, 28, msg("Group into block"), K::SelectionAction, "", 1, E::OwnSelection, S::Never},
    {3, 29, msg("Explode a cabinet, corner unit, countertop or block into separate panels"), K::SelectionAction, "", 2,
     E::OwnExplode, S::Never},
    {3, 27, msg("Delete (Del)"), K::SelectionAction, "", 0, E::OwnTarget, S::Never},
    {4, 7, msg("Model analysis: intersections, fasteners off panels, parts larger than the sheet"), K::ModelCheck, "", 0,
     E::Always, S::Never},
    {4, 8, msg("Run a Bazis script (.js)"), K::Script, "", 0, E::Own, S::Never},
    {4, 45,
     msg("Ruler (M): click two points for each measurement — part corners and contour points snap; they stay until you "
         "leave (Esc or M)"),
     K::Ruler, "", 0, E::Always, S::Ruler},
    {4, 46,
     msg("Guide lines (G): click in the front view — a vertical one, with Shift — a horizontal one; drag a line to move "
         "it. Parts snap to them"),
     K::GuideTool, "", 0, E::Own, S::Guide},
}};

}  // namespace

std::span<const std::string_view> palette_groups() { return groups; }

bool can_explode(const App& app) {
  const Project* project = active_project(app);
  if (!project) return false;
  for (const std::uint32_t id : selected_object_ids(app)) {
    if (std::ranges::find(project->cabinets, id, &Cabinet::id) != project->cabinets.end()) return true;
    if (std::ranges::find(project->corners, id, &Corner::id) != project->corners.end()) return true;
    if (std::ranges::find(project->countertops, id, &Countertop::id) != project->countertops.end()) return true;
    const auto top = std::ranges::find_if(project->objects, [id](const Object& o) { return object_id(o) == id; });
    if (top != project->objects.end() && std::holds_alternative<Block>(top->v)) return true;
  }
  return false;
}

std::vector<PaletteButton> palette_buttons(const App& app) { return palette_buttons(app, app.tools, app.ruler.has_value()); }

std::vector<PaletteButton> palette_buttons(const App& app, const ArmedTools& tools, bool ruler_on) {
  const Project* project = active_project(app);
  const bool own = project != nullptr;
  const bool modules = own && !project->materials.empty();
  const bool selection = own && !selected_object_ids(app).empty();
  const bool target = own && !target_object_ids(app).empty();
  const bool explode = own && can_explode(app);
  std::vector<PaletteButton> out;
  out.reserve(rows.size());
  for (const ButtonRow& r : rows) {
    PaletteButton b{.group = groups[r.group], .icon = r.icon, .hint = r.hint,
                    .action = PaletteAction{.kind = r.kind, .text = std::string(r.text), .value = r.value}};
    switch (r.enabled) {
      case E::Modules: b.enabled = modules; break;
      case E::Always: b.enabled = true; break;
      case E::Own: b.enabled = own; break;
      case E::OwnSelection: b.enabled = selection; break;
      case E::OwnExplode: b.enabled = explode; break;
      case E::OwnTarget: b.enabled = target; break;
    }
    switch (r.selected) {
      case S::Never: break;
      case S::Opening: b.selected = tools.opening && tools.opening->name == r.text; break;
      case S::Transform: b.selected = static_cast<std::uint8_t>(tools.modify) == r.value; break;
      case S::Fastener: b.selected = tools.fastener.on; break;
      case S::Ruler: b.selected = ruler_on; break;
      case S::Guide: b.selected = tools.guide.has_value(); break;
    }
    out.push_back(std::move(b));
  }
  return out;
}

std::optional<std::string_view> palette_notice(const App& app) {
  const Project* project = active_project(app);
  if (!project) return msg("The Bazis model is read-only. Press the lock at the top to edit it.");
  if (project->materials.empty()) return msg("First add a material in the “Project” panel — modules need it.");
  return std::nullopt;
}

ToolPanel tool_panel(const ArmedTools& tools, bool own_project) {
  if (tools.guide) return ToolPanel::Guide;
  if (tools.opening) return own_project ? ToolPanel::Opening : ToolPanel::None;
  if (tools.modify != ModifyTool::None) return ToolPanel::Transform;
  if (tools.fastener.on) return own_project ? ToolPanel::Fastener : ToolPanel::None;
  return ToolPanel::None;
}

}  // namespace velk
