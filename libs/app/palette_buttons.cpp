/*
 * Builds the palette's buttons from a constant table in which a row fixes the group, icon, hint
 * and action and names one rule for being enabled and one for being drawn selected.
 * palette_buttons works out the conditions of the enabling rules once, then walks the table and
 * applies both rules to each row. The functions here read the App and the armed tools and change
 * neither, so a result describes the state at the moment of the call. palette_notice puts into
 * words the two conditions, no project and no materials, that also disable buttons, and tool_panel
 * settles which panel wins when several tools are armed.
 */
#include "app/palette_buttons.h"

#include <algorithm>
#include <array>

#include "app/app.h"
#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/model/queries.h"

namespace velk {

namespace {

// ButtonRow::group indexes this array, so inserting or reordering a title moves rows to another
// section unless their numbers change with it.
constexpr std::array<std::string_view, 5> group_titles = {
    msg("Modules"), msg("Panels and fronts into an opening"), msg("Hardware"), msg("Modify selection"),
    msg("Checks and scripts")};

// When a button is enabled, and when it is drawn selected.
enum class EnabledWhen : std::uint8_t { Modules, Always, Own, OwnSelection, OwnExplode, OwnTarget };
// These rules are independent of one another, so several buttons can be drawn selected at once,
// for example the ruler together with a transform tool.
enum class SelectedWhen : std::uint8_t { Never, Opening, Transform, Fastener, Ruler, Guide };

// text and value serve twice: they are passed on in the button's action, and the Opening and
// Transform rules compare them with the armed tool to decide whether the button is selected.
struct ButtonRow {
  std::uint8_t group;
  std::uint8_t icon;
  std::string_view hint;
  PaletteActionKind kind;
  std::string_view text;
  std::uint8_t value;
  EnabledWhen enabled;
  SelectedWhen selected;
};

using PK = PaletteActionKind;
using EW = EnabledWhen;
using SW = SelectedWhen;

// Row order is the order of the returned buttons, and the tests address buttons by position. The
// values 0 to 4 of the transform rows must match the numbers of ModifyTool: Rotate, for example,
// lights the row with value 2.
constexpr std::array<ButtonRow, 24> button_rows = {{
    {0, 10, msg("Floor cabinet — placed to the right of the modules"), PK::AddModule, "cabinet", 0, EW::Modules, SW::Never},
    {0, 11, msg("Wall cabinet — above the floor ones"), PK::AddModule, "wall", 0, EW::Modules, SW::Never},
    {0, 12, msg("Corner unit (L-shaped)"), PK::AddModule, "corner", 0, EW::Modules, SW::Never},
    {0, 13, msg("Countertop over the floor cabinets"), PK::AddModule, "countertop", 0, EW::Modules, SW::Never},
    {0, 17, msg("Free panel — size and position in “Properties”"), PK::AddModule, "panel", 0, EW::Modules, SW::Never},
    {1, 14, msg("Shelf: click into an opening in the front view"), PK::OpeningTool, "horizontal", 0, EW::Modules, SW::Opening},
    {1, 15, msg("Partition: click into an opening in the front view"), PK::OpeningTool, "vertical", 0, EW::Modules, SW::Opening},
    {1, 16, msg("Front panel (back, false panel) into an opening"), PK::OpeningTool, "front", 0, EW::Modules, SW::Opening},
    {1, 18, msg("Door into an opening, with hinges and drilling"), PK::OpeningTool, "door", 0, EW::Modules, SW::Opening},
    {1, 19, msg("Drawers into an opening, with runners"), PK::OpeningTool, "drawers", 0, EW::Modules, SW::Opening},
    {2, 20, msg("Hardware library (.fr3d): baskets, hinges, runners"), PK::HardwareTab, "", 0, EW::Always, SW::Never},
    {2, 21, msg("Fasteners: choose a type (confirmat, cam lock, dowel…) and apply to the selected cabinet or panels"),
     PK::FastenerTool, "", 0, EW::Own, SW::Fastener},
    {3, 22, msg("Move by dX, dY, dZ (or drag in the front view)"), PK::TransformTool, "", 0, EW::OwnSelection, SW::Transform},
    {3, 23, msg("Copy with offset, as an array"), PK::TransformTool, "", 1, EW::OwnSelection, SW::Transform},
    {3, 24, msg("Rotate about an axis through the selection centre"), PK::TransformTool, "", 2, EW::OwnSelection, SW::Transform},
    {3, 25, msg("Mirror"), PK::TransformTool, "", 3, EW::OwnSelection, SW::Transform},
    {3, 26, msg("Mirror copy"), PK::TransformTool, "", 4, EW::OwnSelection, SW::Transform},
    {3, 28, msg("Group into block"), PK::SelectionAction, "", 1, EW::OwnSelection, SW::Never},
    {3, 29, msg("Explode a cabinet, corner unit, countertop or block into separate panels"), PK::SelectionAction, "", 2,
     EW::OwnExplode, SW::Never},
    {3, 27, msg("Delete (Del)"), PK::SelectionAction, "", 0, EW::OwnTarget, SW::Never},
    {4, 7, msg("Model analysis: intersections, fasteners off panels, parts larger than the sheet"), PK::ModelCheck, "", 0,
     EW::Always, SW::Never},
    {4, 8, msg("Run a Bazis script (.js)"), PK::Script, "", 0, EW::Own, SW::Never},
    {4, 45,
     msg("Ruler (M): click two points for each measurement — part corners and contour points snap; they stay until you "
         "leave (Esc or M)"),
     PK::Ruler, "", 0, EW::Always, SW::Ruler},
    {4, 46,
     msg("Guide lines (G): click in the front view — a vertical one, with Shift — a horizontal one; drag a line to move "
         "it. Parts snap to them"),
     PK::GuideTool, "", 0, EW::Own, SW::Guide},
}};

}  // namespace

std::span<const std::string_view> palette_groups() { return group_titles; }

// One match is enough: a selection of a free panel and a cabinet can be exploded. No project or an
// empty selection gives false.
bool can_explode(const App& app) {
  const Project* project = active_project(app);
  if (!project) return false;
  for (const std::uint32_t id : selected_object_ids(app)) {
    if (std::ranges::find(project->cabinets, id, &Cabinet::id) != project->cabinets.end()) return true;
    if (std::ranges::find(project->corners, id, &Corner::id) != project->corners.end()) return true;
    if (std::ranges::find(project->countertops, id, &Countertop::id) != project->countertops.end()) return true;
    // The search covers the top-level list alone, so a block nested in another block is not found.
    // A free panel may match by id but fails the Block test.
    const auto top = std::ranges::find_if(project->objects, [id](const Object& o) { return object_id(o) == id; });
    if (top != project->objects.end() && std::holds_alternative<Block>(top->v)) return true;
  }
  return false;
}

std::vector<PaletteButton> palette_buttons(const App& app) { return palette_buttons(app, app.tools, app.ruler.has_value()); }

// tools and ruler_on affect just the selected flags. The enabled flags still come from app, so a
// preview with other tools enables the same buttons.
std::vector<PaletteButton> palette_buttons(const App& app, const ArmedTools& tools, bool ruler_on) {
  const Project* project = active_project(app);
  const bool own = project != nullptr;
  // own comes first in these conditions because project is null without an editable project and
  // must not be dereferenced.
  const bool modules = own && !project->materials.empty();
  const bool selection = own && !selected_object_ids(app).empty();
  // Delete has a wider condition than the transforms: an object that is focused but not selected
  // turns target on while selection stays false.
  const bool target = own && !target_object_ids(app).empty();
  const bool explode = own && can_explode(app);
  std::vector<PaletteButton> out;
  out.reserve(button_rows.size());
  for (const ButtonRow& r : button_rows) {
    // The action gets its own copy of the text, while group and hint remain views of the static
    // tables and stay valid after the button is gone.
    PaletteButton b{.group = group_titles[r.group], .icon = r.icon, .hint = r.hint,
                    .action = PaletteAction{.kind = r.kind, .text = std::string(r.text), .value = r.value}};
    switch (r.enabled) {
      case EW::Modules: b.enabled = modules; break;
      case EW::Always: b.enabled = true; break;
      case EW::Own: b.enabled = own; break;
      case EW::OwnSelection: b.enabled = selection; break;
      case EW::OwnExplode: b.enabled = explode; break;
      case EW::OwnTarget: b.enabled = target; break;
    }
    switch (r.selected) {
      case SW::Never: break;
      // The tool's name must equal the row's text, so arming "vertical" lights the partition
      // button and leaves the other four opening buttons unlit.
      case SW::Opening: b.selected = tools.opening && tools.opening->name == r.text; break;
      case SW::Transform: b.selected = static_cast<std::uint8_t>(tools.modify) == r.value; break;
      case SW::Fastener: b.selected = tools.fastener.on; break;
      case SW::Ruler: b.selected = ruler_on; break;
      case SW::Guide: b.selected = tools.guide.has_value(); break;
    }
    out.push_back(std::move(b));
  }
  return out;
}

// The missing project is tested first, both because it is the stronger obstacle and because
// materials can't be read without one.
std::optional<std::string_view> palette_notice(const App& app) {
  const Project* project = active_project(app);
  if (!project) return msg("The Bazis model is read-only. Press the lock at the top to edit it.");
  if (project->materials.empty()) return msg("First add a material in the “Project” panel — modules need it.");
  return std::nullopt;
}

// The first armed tool in this order decides, even when its answer is None: with an opening tool
// and a transform both armed and own_project false, the result is None and not Transform. Guide
// and Transform don't look at own_project.
ToolPanel tool_panel(const ArmedTools& tools, bool own_project) {
  if (tools.guide) return ToolPanel::Guide;
  if (tools.opening) return own_project ? ToolPanel::Opening : ToolPanel::None;
  if (tools.modify != ModifyTool::None) return ToolPanel::Transform;
  if (tools.fastener.on) return own_project ? ToolPanel::Fastener : ToolPanel::None;
  return ToolPanel::None;
}

}  // namespace velk
