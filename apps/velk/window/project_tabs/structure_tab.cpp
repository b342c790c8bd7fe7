/*
 * Draws the active document's tree of groups, parts, hardware and moldings, and gathers what the
 * user asks for into one StructureActions that leaves as a single intent after drawing.
 * draw_structure_tab refreshes a tree kept between frames, marks the selected parts, then draws
 * the header and the top level. node_row picks a row by the node's kind, and group_row goes back
 * through tree_rows for its children. The rows share one TreeView and change nothing in the app,
 * which they read as const.
 */
#include "velk/window/project_tabs/structure_tab.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/app.h"
#include "app/intent.h"
#include "app/model_tree.h"
#include "app/model_tree_actions.h"
#include "app/selection.h"
#include "core/i18n/inserts.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/parts/part_label.h"
#include "core/util/number_text.h"
#include "ui/icon_buttons.h"
#include "ui/probe.h"
#include "ui/symbol_glyphs.h"
#include "ui/temporary_memory.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/project_tabs/tree_menus.h"

namespace velk {

namespace {

constexpr ui::IconKind hide_icon = 49, show_icon = 50;
constexpr float eye_size = 18;
constexpr float eye_gap = 22;  // an eye button and its spacing: rows without one start as far in

// What the rows of one frame read.
struct TreeView {
  // References into the app and the kept tree: a view must not outlive the draw call that built
  // it.
  const App& app;
  const std::vector<BuiltPart>& parts;
  const StructureTree& tree;
  const std::set<PartKey>& hidden;
  std::vector<bool> selected;  // by part index
  std::size_t selected_count = 0;
  bool own_project = false;
  StructureActions& actions;

  // An index beyond the flags counts as not selected.
  bool is_selected(std::size_t i) const { return i < selected.size() && selected[i]; }
};

// The tree kept between frames in the toolkit's memory of this tab.
StructureTree& kept_tree() {
  // GetID hashes the name with the ids now on the stack, so this must run at the same stack depth
  // each frame to find the same tree.
  const ImGuiID id = ImGui::GetID("structure_tree");
  ui::IdMemory& memory = ui::temporary_memory();
  if (StructureTree* tree = memory.get<StructureTree>(id)) return *tree;
  memory.put(id, StructureTree{});
  // Read back from the memory because callers change the tree through this reference, and it must
  // be the stored one.
  return *memory.get<StructureTree>(id);
}

void hide_toggle(TreeView& view, const std::vector<std::size_t>& indices) {
  // The eye offers Show only when every listed part is hidden; a group with some parts still
  // visible offers Hide.
  const bool all_hidden = parts_all_hidden(view.hidden, view.tree.keys, indices);
  const std::string_view tip = all_hidden ? msg("Show") : msg("Hide in 3D and the front view (stays in parts and cutting)");
  if (ui::icon_toggle(all_hidden ? show_icon : hide_icon, eye_size, tip.data(), false).clicked) view.actions.hide_toggle = indices;
}

void selectable_row(const std::string& text, bool selected, bool& clicked) {
  // The item is as wide as the text before "##", not the rest of the line, so a click to the right
  // of a short name selects nothing.
  clicked = ImGui::Selectable(text.c_str(), selected, ImGuiSelectableFlags_None,
                              {ImGui::CalcTextSize(text.c_str(), nullptr, true).x, 0});
  ui::record_last_item(ui::shown_label(text), true, clicked, "");
}

// Declared early because groups nest: tree_rows calls node_row, which calls group_row, which calls
// tree_rows again.
void tree_rows(TreeView& view, const std::vector<StructureNode>& nodes);

void part_row(TreeView& view, std::size_t index) {
  // Leaves before PushID, so a skipped row cannot unbalance the id stack.
  if (index >= view.parts.size()) return;
  // Parts may share a label; the index keeps their ids apart.
  ImGui::PushID(static_cast<int>(index));
  hide_toggle(view, {index});
  ImGui::SameLine();
  bool clicked = false;
  selectable_row(part_label(view.parts[index]) + "##part", view.is_selected(index), clicked);
  if (clicked) view.actions.select = StructureSelect{{index}, view.app.additive_selection};
  // Must follow the selectable, the item it asks about. This fires on the press, while the popup
  // below opens on the release, so the pressed part is reported before its menu shows.
  if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) view.actions.pressed_part = index;
  if (ImGui::BeginPopupContextItem("part_menu")) {
    ui::ProbeScope scope("part_menu");
    tree_selection_menu(view.app, view.actions.selection_action);
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

void hardware_row(TreeView& view, const StructureHardware& hardware) {
  ImGui::PushID(static_cast<int>(hardware.id));
  // SameLine adds the item spacing after the dummy, so it is taken off here: with a gap of 22 and
  // a spacing of 8, the dummy is 14 wide and the text starts at 22.
  ImGui::Dummy({ui::pt(eye_gap) - ImGui::GetStyle().ItemSpacing.x, ui::pt(eye_size)});
  ImGui::SameLine();
  // Hardware is highlighted by the document's selected object, not by the part flags in the view.
  const bool focused = active_document(view.app).selected_object == hardware.id;
  bool clicked = false;
  // The name goes in after the translation, so it is never itself looked up as a phrase.
  const std::string caption = with_inserts(translate(msg("Hardware: {}")), {hardware.name});
  selectable_row(caption + "##hardware", focused, clicked);
  if (clicked) view.actions.focus = hardware.id;
  ImGui::PopID();
}

void molding_row(TreeView& view, const StructureMolding& molding) {
  ImGui::PushID(static_cast<int>(molding.id));
  ImGui::Dummy({ui::pt(eye_gap) - ImGui::GetStyle().ItemSpacing.x, ui::pt(eye_size)});
  ImGui::SameLine();
  const std::string text = translate(fmt::format(msg("{}, {} m"), molding.name, fixed_text(molding.length_m, 2)));
  ImGui::TextUnformatted(text.c_str());
  ImGui::SameLine();
  const bool clicked = ImGui::SmallButton(ui::toolkit_text("🗑##delete").c_str());
  const std::string tip = translate(msg("Delete"));
  // The tip is passed as an argument, so a percent sign in a translation is not read as a format.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tip.c_str());
  // The delete buttons all show the same glyph; the id in the recorded label tells them apart.
  ui::record_last_item(fmt::format("delete molding {}", molding.id), true, clicked, tip);
  if (clicked) view.actions.remove = molding.id;
  ImGui::PopID();
}

// "Cabinet: Base (12)" in the current language: the kind is translated, the user's name is put in
// as it stands, even when it equals a word the tables translate.
std::string group_caption(const StructureGroup& group, std::size_t count) {
  // Without a name at the label's end there is nothing to cut out, and the whole caption is
  // translated.
  if (group.name.empty() || !group.label.ends_with(group.name)) return translate(fmt::format("{} ({})", group.label, count));
  // "Cabinet: Base" has 13 characters and "Base" 4, so the first 9 stay and the phrase to
  // translate is "Cabinet: {} ({})".
  const std::string kind = group.label.substr(0, group.label.size() - group.name.size()) + "{} ({})";
  return with_inserts(translate(kind), {group.name, std::to_string(count)});
}

std::vector<std::size_t> parts_under(const StructureGroup& group) {
  std::vector<std::size_t> under;
  for (const StructureNode& child : group.children) collect_node_parts(child, under);
  return under;
}

// A group opens by itself when it holds the one selected part.
bool opens_for_selection(const TreeView& view, const std::vector<std::size_t>& under) {
  // The count is tested first, so with no selection or a larger one the list is not searched.
  return view.selected_count == 1 && std::ranges::any_of(under, [&](std::size_t i) { return view.is_selected(i); });
}

// Lets the eye and the name, drawn over the tree node's line, take the mouse. top_rows passes the
// same flags when it asks whether a group is open.
constexpr ImGuiTreeNodeFlags group_flags = ImGuiTreeNodeFlags_AllowItemOverlap;

// Draws the group's row and, when it is open, its children; whether it was open.
bool group_row(TreeView& view, const StructureGroup& group) {
  const std::vector<std::size_t> under = parts_under(group);
  // Set on every frame, so the group stays open as long as that part is the only one selected.
  if (opens_for_selection(view, under)) ImGui::SetNextItemOpen(true);
  // Nothing stands before "##", so the node shows only its arrow. top_rows builds the same string
  // at the same stack depth to find the open state; change both together, and keep this ahead of
  // the PushID below.
  const std::string section = "##structure" + group.id_text;
  const bool open = ImGui::TreeNodeEx(section.c_str(), group_flags);
  ImGui::SameLine();
  ImGui::PushID(group.id_text.c_str());
  hide_toggle(view, under);
  ImGui::SameLine();
  const std::string label = group_caption(group, under.size());
  // all_of is true for an empty list, so a group without parts needs the extra test to stay
  // unhighlighted.
  const bool all_selected = !under.empty() && std::ranges::all_of(under, [&](std::size_t i) { return view.is_selected(i); });
  bool clicked = false;
  selectable_row(label + "##group", all_selected, clicked);
  if (clicked) view.actions.select = StructureSelect{under, view.app.additive_selection};
  if (group.block_id && view.own_project && ImGui::BeginPopupContextItem("block_menu")) {
    ui::ProbeScope scope("block_menu");
    tree_block_menu(group.label, *group.block_id, view.actions);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  // TreeNodeEx pushes its id and indent only when it returns true, so TreePop belongs to this
  // branch alone. The group's own PopID comes first, as the id stack unwinds in reverse order.
  if (open) {
    ui::ProbeScope scope(label);
    tree_rows(view, group.children);
    ImGui::TreePop();
  }
  return open;
}

void node_row(TreeView& view, const StructureNode& node) {
  if (const auto* part = std::get_if<StructurePart>(&node.v)) {
    part_row(view, part->index);
  } else if (const auto* hardware = std::get_if<StructureHardware>(&node.v)) {
    hardware_row(view, *hardware);
  } else if (const auto* molding = std::get_if<StructureMolding>(&node.v)) {
    molding_row(view, *molding);
  } else if (const auto* group = std::get_if<StructureGroup>(&node.v)) {
    group_row(view, *group);
  }
}

void tree_rows(TreeView& view, const std::vector<StructureNode>& nodes) {
  for (const StructureNode& node : nodes) node_row(view, node);
}

// The height of a closed group's row, measured where one was drawn, kept between frames; 0 until
// then.
float& closed_group_height() {
  const ImGuiID id = ImGui::GetID("closed_group_height");
  ui::IdMemory& memory = ui::temporary_memory();
  if (float* kept = memory.get<float>(id)) return *kept;
  memory.put(id, 0.f);
  return *memory.get<float>(id);
}

// The top level of the tree: a closed group whose row lies wholly outside the visible part of the
// tab is not laid out, the cursor moving on by its height, so that a frame costs the rows seen
// and not the units of the whole project.
void top_rows(TreeView& view, const std::vector<StructureNode>& nodes) {
  // A reference into the kept memory: a height measured below serves the next frames too.
  float& closed_height = closed_group_height();
  const ImRect visible = ImGui::GetCurrentWindowRead()->ClipRect;
  for (const StructureNode& node : nodes) {
    const auto* group = std::get_if<StructureGroup>(&node.v);
    if (!group) {
      node_row(view, node);
      continue;
    }
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // With a height of 24 and a visible range of 100 to 500, a row at 70 ends at 94 and is
    // skipped, one at 80 ends at 104 and is drawn, one at 501 is skipped. The cheap position tests
    // come first, and the walk over the group's parts runs last, only for a single selection.
    if (closed_height > 0 && (at.y + closed_height < visible.Min.y || at.y > visible.Max.y) &&
        !ImGui::TreeNodeBehaviorIsOpen(ImGui::GetID(("##structure" + group->id_text).c_str()), group_flags) &&
        !(view.selected_count == 1 && opens_for_selection(view, parts_under(*group)))) {
      // The skipped row still takes its height, so the rows after it stand where they would if it
      // were drawn.
      ImGui::SetCursorScreenPos({at.x, at.y + closed_height});
      continue;
    }
    // Only a closed group is measured: an open one's distance includes its children. The cursor
    // difference also holds the spacing to the next row.
    if (!group_row(view, *group)) closed_height = ImGui::GetCursorScreenPos().y - at.y;
  }
}

void header_row(const StructureHeader& header, StructureActions& actions) {
  const std::string group = translate(msg("Group")), ungroup = translate(msg("Ungroup")),
                    show_hidden = translate(msg("Show hidden"));
  const std::string group_tip = translate(msg("Group the selection into a block: it moves and copies together"));
  const std::string ungroup_tip = translate(msg("Select a group (click its name) — its contents move one level up"));
  if (ui::button((group + "##header").c_str(), header.group_enabled, header.group_enabled ? group_tip.c_str() : nullptr))
    actions.selection_action = selection_action::Group{};
  ImGui::SameLine();
  const bool can_ungroup = header.ungroup_target.has_value();
  if (ui::button((ungroup + "##header").c_str(), can_ungroup, can_ungroup ? ungroup_tip.c_str() : nullptr))
    actions.ungroup = header.ungroup_target;
  ImGui::SameLine();
  // Sends an empty index list, where an eye button sends the indices of its own row.
  if (ui::button((show_hidden + "##header").c_str(), header.show_hidden_enabled)) actions.hide_toggle = std::vector<std::size_t>{};
}

}  // namespace

void draw_structure_tab(const App& app, Outbox& out) {
  const std::vector<BuiltPart>* parts = selectable_parts(app);
  if (!parts) return;
  // May be null: the tree is still drawn, but block menus are left out.
  const Project* project = active_project(app);
  StructureTree& tree = kept_tree();
  refresh_structure_tree(tree, *parts, project, app.parts_revision);

  StructureActions actions;
  TreeView view{app, *parts, tree, active_document(app).hidden_parts, std::vector<bool>(parts->size(), false), 0,
                project != nullptr, actions};
  for (std::size_t i : resolve_selection(app)) {
    // Counts a part once even if the selection names it twice: {3, 3} gives 1, which still opens
    // its group.
    if (!view.selected[i]) ++view.selected_count;
    view.selected[i] = true;
  }
  {
    ui::ProbeScope scope("structure");
    header_row(structure_header(app), actions);
    ImGui::Separator();
    top_rows(view, tree.nodes);
  }
  // Pushed after the last row has read the app; a frame without requests pushes nothing.
  if (!actions.empty()) out.push_back(intent::StructureStep{std::move(actions)});
}

}  // namespace velk
