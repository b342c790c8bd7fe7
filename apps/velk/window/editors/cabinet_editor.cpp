/*
 * Draws the editors for one cabinet: a grid of fields, the kitchen options and the lists of
 * partitions, shelves and drawer fronts. Fields work on copies of the values, and a finished edit
 * becomes a queued entry in `pending`, so the cabinet stays unchanged for the whole draw. A row
 * that is deleted or changed therefore looks different only in a frame drawn after the queue has
 * run. Each list row opens a ListRowScope with its index, which keeps equal widget names in
 * different rows apart.
 */
#include "velk/window/editors/cabinet_editor.h"

#include <imgui.h>

#include <fmt/format.h>

#include "app/editors/cabinet_editor_rows.h"
#include "app/editors/cabinet_lists.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/editor_widgets.h"
#include "app/formula/number_fields.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "velk/window/editors/editor_grid.h"
#include "velk/window/editors/list_rows.h"

namespace velk {

namespace {

// x is a by-value copy that the field can write to; the new position goes to the queue with the
// partition's index. Its upper limit follows the cabinet's width.
void partition_row(double x, const Cabinet& cabinet, std::size_t index, PendingEdits& pending) {
  const ListRowScope row("partition", index);
  if (ui::field_committed(ui::formula_field("x", x, number_field_up_to(NumberField::PartitionPosition, cabinet.width)))) queue_partition_position(cabinet, index, x, pending);
  ImGui::SameLine();
  if (delete_button()) queue_partition_remove(cabinet, index, pending);
}

void shelf_row(Shelf shelf, const Cabinet& cabinet, std::size_t index, PendingEdits& pending) {
  const ListRowScope row("shelf", index);
  std::uint64_t section = shelf.section;
  // Sections are numbered from 0 and n partitions make n + 1 of them, so the partition count is
  // itself the highest valid section.
  const bool section_done = ui::field_committed(ui::formula_field("section", section, number_field_up_to(NumberField::ShelfSection, static_cast<double>(cabinet.partitions.size()))));
  ImGui::SameLine();
  // Both results are stored before the test below: calling the fields inside the || would skip
  // drawing the height field whenever the section was committed.
  const bool height_done = ui::field_committed(ui::formula_field("height", shelf.height, number_field_up_to(NumberField::ShelfHeight, cabinet.height)));
  if (section_done || height_done) queue_shelf_change(cabinet, index, section, shelf.height, pending);
  ImGui::SameLine();
  if (delete_button()) queue_shelf_remove(cabinet, index, pending);
}

void add_shelf_buttons(const Project& project, const Cabinet& cabinet, PendingEdits& pending) {
  // Counted with <= because two partitions give three sections: 0, 1 and 2.
  for (std::uint64_t s = 0; s <= cabinet.partitions.size(); ++s) {
    if (s > 0) ImGui::SameLine();
    const std::string label = translate(fmt::format(msg("+ Shelf in section {}"), s));
    // A shelf that would not fit inside the cabinet is never offered.
    if (ui::button(label.c_str(), new_shelf_height(project, cabinet, s).has_value())) queue_shelf_add(project, cabinet, s, pending);
  }
}

// A stored height of 0 marks an automatic front. The checkbox changes only the local flag, so
// `height` still decides the rest of the row in this frame, and the height field appears or goes
// once the edit has been applied.
void drawer_front_row(double height, const Cabinet& cabinet, std::size_t index, PendingEdits& pending) {
  const ListRowScope row("drawer", index);
  bool automatic = height == 0;
  if (ui::checkbox("auto", automatic, translate(msg("auto")))) queue_drawer_auto(cabinet, index, automatic, pending);
  ui::hover_text(msg("Auto fronts share the free height of the cabinet front equally (a cabinet without doors)"));
  if (height != 0) {
    ImGui::SameLine();
    if (ui::field_committed(ui::formula_field("height", height, number_field(NumberField::AutoFrontHeight)))) queue_drawer_height(cabinet, index, height, pending);
  }
  ImGui::SameLine();
  if (delete_button()) queue_drawer_remove(cabinet, index, pending);
}

}  // namespace

void kitchen_options_grid(const Project& project, const Cabinet& cabinet, PendingEdits& pending) {
  draw_editor_grid("kitchen", cabinet.id, kitchen_option_rows(project, cabinet), pending);
}

void cabinet_division_lists(const Project& project, const Cabinet& cabinet, PendingEdits& pending) {
  ImGui::PushID("lists");
  // The probe scope has the same name as the ImGui id and gives the widgets paths such as
  // lists/partition0/x.
  ui::ProbeScope scope("lists");
  list_heading(msg("Partitions (left face from the left edge, mm):"));
  for (std::size_t i = 0; i < cabinet.partitions.size(); ++i) partition_row(cabinet.partitions[i], cabinet, i, pending);
  if (ui::button(translate(msg("+ Partition in the middle")).c_str())) queue_partition_in_middle(project, cabinet, pending);

  list_heading(msg("Shelves (section, height from the bottom, mm):"));
  for (std::size_t i = 0; i < cabinet.shelves.size(); ++i) shelf_row(cabinet.shelves[i], cabinet, i, pending);
  add_shelf_buttons(project, cabinet, pending);

  list_heading(msg("Drawers (front heights from the bottom up, mm):"));
  // Without partitions section 0 is the only one, so there is nothing to choose.
  if (!cabinet.partitions.empty()) {
    std::uint64_t section = cabinet.drawer_section;
    if (ui::field_committed(ui::formula_field("drawer_section", section, number_field_up_to(NumberField::DrawerSection, static_cast<double>(cabinet.partitions.size())))))
      queue_drawer_section(cabinet, section, pending);
  }
  for (std::size_t i = 0; i < cabinet.drawers.size(); ++i) drawer_front_row(cabinet.drawers[i], cabinet, i, pending);
  if (ui::button(translate(msg("+ Drawer")).c_str())) queue_drawer_add(cabinet, pending);
  ImGui::PopID();
}

void cabinet_editor(const Project& project, const Cabinet& cabinet, PendingEdits& pending) {
  draw_editor_grid("cab", cabinet.id, cabinet_grid_rows(project, cabinet), pending);
  if (ui::section_header(msg("Kitchen"))) kitchen_options_grid(project, cabinet, pending);
  cabinet_division_lists(project, cabinet, pending);
  // The removal is only queued, so `cabinet` is still there to the end of the call.
  if (ui::button(translate(msg("Delete cabinet")).c_str())) queue_command(pending, "cabinet.remove", object_id_params(cabinet.id));
}

}  // namespace velk
