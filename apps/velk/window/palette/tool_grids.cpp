/*
 * Draws the parameter rows for the opening, modify and fastener tools into the current ImGui
 * window, anew each frame. A ToolGrid held for the length of a panel sets the ids, spacing and
 * field width, and its row call puts a label before each widget. Picks and field edits go straight
 * into the tool state passed by reference. The fastener panel also edits a copy of a project
 * definition, and returns that copy when it differs instead of touching the project.
 */
#include "velk/window/palette/tool_grids.h"

#include <imgui.h>

#include <array>

#include "app/editor_names.h"
#include "app/palette_panels.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/model/queries.h"
#include "ui/editor_widgets.h"
#include "app/formula/number_fields.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"

namespace velk {

namespace {

// Sizes in points; they pass through ui::pt where they are used, so that they follow the interface
// scale.
constexpr float grid_column_spacing = 8, grid_row_spacing = 5;
constexpr float grid_field_width = 72;
constexpr float fronts_field_width = 120;

// The grid's frame: its id scope, the probe's scope, the spacing and the field width.
class ToolGrid {
 public:
  explicit ToolGrid(const char* id) : scope_(id) {
    ImGui::PushID(id);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ui::pt({grid_column_spacing, grid_row_spacing}));
    ImGui::PushItemWidth(ui::pt(grid_field_width));
  }
  // Undoes the constructor's three pushes. Being a destructor, it also covers the panels' early
  // returns, where a missed pop would leave ImGui's stacks unbalanced.
  ~ToolGrid() {
    ImGui::PopItemWidth();
    ImGui::PopStyleVar();
    ImGui::PopID();
  }
  // A copy would pop the same ImGui state a second time when destroyed.
  ToolGrid(const ToolGrid&) = delete;
  ToolGrid& operator=(const ToolGrid&) = delete;

  // The label cell of a row; the widget follows on the same line.
  static void row(std::string_view english, std::string_view hover = {}) {
    ui::field_label(english, hover);
    ImGui::SameLine();
  }

 private:
  ui::ProbeScope scope_;
};

// One selectable label of a chooser, as wide as its text; true when clicked.
bool choice(std::string_view shown, bool selected) {
  const std::string text(shown);
  // Given explicitly because a Selectable of zero width stretches over the rest of the line,
  // leaving no room for the next label beside it.
  const ImVec2 size = ImGui::CalcTextSize(text.c_str());
  const bool clicked = ImGui::Selectable(text.c_str(), selected, 0, size);
  ui::record_last_item(shown, true, clicked, {});
  return clicked;
}

// The labels side by side; one that would pass the panel's edge goes under the first, so that
// a narrow palette still shows every choice.
template <class Value, std::size_t N>
void choice_row(const std::array<std::pair<Value, std::string_view>, N>& entries, Value& current, bool translated) {
  // Where the caller left the cursor, normally just after the row's label. Wrapped labels return
  // to this position.
  const float first_x = ImGui::GetCursorPosX();
  const float right = ImGui::GetWindowContentRegionMax().x;
  for (std::size_t i = 0; i < N; ++i) {
    const auto& [value, label] = entries[i];
    const std::string shown = translated ? translate(label) : std::string(label);
    if (i > 0) {
      const float spacing = ImGui::GetStyle().ItemSpacing.x;
      // Where this label would end if it stayed on the line. The item's rectangle is in screen
      // coordinates, so the window's position is taken off to compare it with the content edge. If
      // the last label ends at 90, with a spacing of 8 and a text 40 wide, the end is 138: it fits
      // an edge at 138 and wraps at 130.
      const float end = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + spacing + ImGui::CalcTextSize(shown.c_str()).x;
      if (end <= right) {
        ImGui::SameLine();
      } else {
        // ImGui has already moved to a new line; without this the label would start at the
        // window's left, under the row's label instead of under the first choice.
        ImGui::SetCursorPosX(first_x);
      }
    }
    // A value that matches no entry shows nothing selected and stays as it is until a click.
    if (choice(shown, current == value)) current = value;
  }
}

// Four number fields whose labels are matched to the gaps by position. The ids are gap0 to gap3
// whatever the labels say.
void gap_rows(std::array<double, 4>& gaps, const std::array<std::string_view, 4>& labels) {
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    ToolGrid::row(labels[i]);
    const std::string id = "gap" + std::to_string(i);
    ui::formula_field(id.c_str(), gaps[i], number_field(NumberField::FillGap));
  }
}

}  // namespace

void door_mount_chooser(std::string& mount) {
  // The first of each pair is the value kept in mount, the second the label to translate. Changing
  // a first string changes what is stored, not what is shown.
  static const std::array<std::pair<std::string, std::string_view>, 3> mounts = {
      {{"overlay", msg("overlay")}, {"half", msg("half overlay")}, {"inset", msg("inset")}}};
  ImGui::PushID("mount");
  ui::ProbeScope scope("mount");
  choice_row(mounts, mount, true);
  ImGui::PopID();
}

void axis_chooser(char& axis) {
  static constexpr std::array<std::pair<char, std::string_view>, 3> axes = {{{'x', "X"}, {'y', "Y"}, {'z', "Z"}}};
  ImGui::PushID("axis");
  ui::ProbeScope scope("axis");
  // The axis letters are shown as they are, without translation.
  choice_row(axes, axis, false);
  ImGui::PopID();
}

void cam_cup_chooser(bool& outside) {
  static constexpr std::array<std::pair<bool, std::string_view>, 2> faces = {{{false, msg("inside")}, {true, msg("outside")}}};
  ImGui::PushID("cam_cup");
  ui::ProbeScope scope("cam_cup");
  choice_row(faces, outside, true);
  ImGui::PopID();
}

// Doors and drawers get a mounting and their own extra row and return before the gaps; any other
// tool name gets four gap fields.
void opening_tool_panel(OpeningTool& tool, std::span<const std::string> material_names) {
  ToolGrid grid("fill_params");
  ToolGrid::row(msg("Material"));
  if (const auto picked = ui::name_chooser("fill_mat", tool.material, material_names, false); const auto* set = std::get_if<ui::NameSet>(&picked))
    tool.material = set->name;
  if (tool.name == "door" || tool.name == "drawers") {
    ToolGrid::row(msg("Mounting"));
    door_mount_chooser(tool.mount);
    if (tool.name == "door") {
      ToolGrid::row(msg("Leaves"));
      ui::checkbox("double", tool.double_door, translate(msg("double")));
    } else {
      ToolGrid::row(msg("Fronts, mm"));
      // Overrides the grid's field width for the next item only, as a list of heights needs more
      // room than one number.
      ImGui::SetNextItemWidth(ui::pt(fronts_field_width));
      ui::text_field("fronts", tool.fronts);
      ui::hover_text(msg("Front heights from the bottom up, separated by spaces; 0 or “auto” — the auto fronts share the rest of the opening"));
    }
    return;
  }
  // The same four slots are labelled differently for each tool: gaps[0] is the left gap for
  // "horizontal" but the back gap for "vertical". The order of the labels here must agree with how
  // the gaps are used when the part is placed.
  if (tool.name == "horizontal")
    gap_rows(tool.gaps, {msg("Gap left"), msg("Gap right"), msg("Gap back"), msg("Gap front")});
  else if (tool.name == "vertical")
    gap_rows(tool.gaps, {msg("Gap back"), msg("Gap front"), msg("Gap bottom"), msg("Gap top")});
  else
    gap_rows(tool.gaps, {msg("Gap left"), msg("Gap right"), msg("Gap bottom"), msg("Gap top")});
}

void modify_tool_panel(ModifyTool tool, TransformParams& params) {
  ToolGrid grid("modify_params");
  switch (tool) {
    case ModifyTool::Move:
    case ModifyTool::Copy: {
      // Each string serves both as the row's label and as the field's id, and its position picks
      // the component of params.d.
      static constexpr std::array<const char*, 3> offsets = {"dX", "dY", "dZ"};
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        ToolGrid::row(offsets[i]);
        ui::formula_field(offsets[i], params.d[i], number_field(NumberField::CopyOffset));
      }
      if (tool == ModifyTool::Copy) {
        ToolGrid::row(msg("Copies"));
        ui::formula_field("Copies", params.count, number_field(NumberField::CopyCount));
      }
      return;
    }
    case ModifyTool::Rotate:
      ToolGrid::row(msg("Axis"));
      axis_chooser(params.axis);
      ToolGrid::row(msg("Angle"));
      ui::formula_field("Angle", params.angle, number_field(NumberField::CopyAngle));
      return;
    case ModifyTool::Mirror:
    case ModifyTool::MirrorCopy:
      ToolGrid::row(msg("Across axis"));
      axis_chooser(params.axis);
      return;
    case ModifyTool::None: return;
  }
}

// Returns the edited definition in a frame where an edit changed it, and nothing when all is as
// stored or the kind is not found. The type and the cam cup side are written to the tool directly
// and do not count as such an edit.
std::optional<Def> fastener_tool_panel(FastenerTool& tool, const Project& project) {
  ToolGrid grid("fastener_params");
  ToolGrid::row(msg("Type"));
  const std::vector<std::string> stored = fastener_def_stored_names(project);
  const std::vector<std::string> shown = fastener_def_names(project);
  if (const auto picked = ui::name_chooser("fast_tool_kind", tool.kind, stored, false, shown); const auto* set = std::get_if<ui::NameSet>(&picked))
    tool.kind = set->name;
  ToolGrid::row(msg("Cam cup"),
                msg("Which face gets the ⌀15 cup: inside the carcass (top of the bottom, underside of the top) or outside. For "
                    "free panels; “Apply” also changes fasteners already there"));
  cam_cup_chooser(tool.outside);

  // Looked up after the type chooser, so a new pick shows its own definition's rows in the same
  // frame.
  const Result<Def> found = find_fastener_def(project, tool.kind);
  if (!found) return std::nullopt;
  // A local copy made again from the project each frame; an edit lasts only if the caller stores
  // the returned definition.
  Def edited = *found;
  ToolGrid::row(msg("32 mm system"), msg("Spacing between points is a multiple of 32 mm and the points are centred on the joint, as drilling heads need"));
  bool on_system = on_32_mm_system(edited);
  if (ui::checkbox("system32", on_system)) set_32_mm_system(edited, on_system);
  // Asked of the edited copy, so a change of the checkbox above is already taken into account.
  if (shows_spare_holes(edited)) {
    ToolGrid::row(msg("Spare holes"), msg("Extra holes 32 mm apart under and over each shelf support, so the shelf can be moved"));
    ImGui::PushID("spare");
    // The fields work on wider copies, which go back into the rows only when an edit is committed,
    // so a half-typed number never reaches the result. Committed values must fit in 32 bits.
    std::uint64_t below = edited.rows[0], above = edited.rows[1];
    if (ui::field_committed(ui::formula_field("below", below, number_field(NumberField::SpareHolesBelow))) && below != edited.rows[0])
      edited.rows[0] = static_cast<std::uint32_t>(below);
    ImGui::SameLine();
    if (ui::field_committed(ui::formula_field("above", above, number_field(NumberField::SpareHolesAbove))) && above != edited.rows[1])
      edited.rows[1] = static_cast<std::uint32_t>(above);
    ImGui::PopID();
  }
  ToolGrid::row(msg("Price per piece"));
  // A definition with items of its own shows a note in place of the price field, and its stored
  // price is left alone.
  if (!edited.items.empty()) {
    const std::string text = translate(msg("by its parts"));
    ImGui::TextDisabled("%s", text.c_str());
  } else {
    double price = edited.price;
    if (ui::field_committed(ui::formula_field("price", price, number_field(NumberField::FastenerPrice))) && price != edited.price) edited.price = price;
  }
  // Compares whole definitions, so a commit that ends at the stored values returns nothing.
  if (edited == *found) return std::nullopt;
  return edited;
}

}  // namespace velk
