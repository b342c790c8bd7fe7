#include "velk/window/side/room_window.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"

namespace velk {

namespace {
// The fonts hold no wastebasket glyph (the toolkit's glyphs are 16-bit): the cross stands for it.
constexpr const char* room_delete_symbol = "🗑";
// The probe keeps a field's number as its value, so tests read what the field shows.
void record_room_field(std::string_view name, const std::string& value) {
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .value = value});
}

void room_label(std::string_view english) {
  const std::string text = translate(english);
  ImGui::TextUnformatted(text.c_str());
}

// A combo box over an enumeration, its entries the translated labels in the enumeration's order.
template <class Enum, std::size_t N>
bool room_enum_combo(const char* id, Enum& value, std::string_view (*label_of)(Enum)) {
  const std::string closed = translate(label_of(value));
  ImGui::SetNextItemWidth(ui::pt(120));
  ImGui::PushID(id);
  const bool open = ImGui::BeginCombo("##list", closed.c_str());
  record_room_field(id, closed);
  bool picked = false;
  if (open) {
    ui::ProbeScope scope(id);
    for (std::size_t i = 0; i < N; ++i) {
      const Enum entry = static_cast<Enum>(i);
      const std::string text = translate(label_of(entry));
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(text.c_str(), entry == value)) {
        picked = entry != value;
        value = entry;
      }
      ui::record_last_item(text, true, false, "");
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
  return picked;
}

bool side_choices(const char* id, Side& value) { return room_enum_combo<Side, 4>(id, value, side_label); }
bool item_kind_choices(const char* id, ItemKind& value) { return room_enum_combo<ItemKind, 7>(id, value, item_kind_label); }

void new_room_fields(RoomWindowState& state) {
  if (!ImGui::BeginTable("room_new", 2, ImGuiTableFlags_SizingFixedFit)) return;
  static constexpr std::string_view labels[] = {msg("Back wall length"), msg("Side wall length"), msg("Height")};
  static constexpr const char* ids[] = {"new width", "new depth", "new height"};
  for (std::size_t i = 0; i < 3; ++i) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    room_label(labels[i]);
    ImGui::TableNextColumn();
    mm_drag_value(ids[i], state.new_room_size[i]);
  }
  ImGui::EndTable();
}

void room_size_fields(Room& edit, RoomWindowFrame& frame) {
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {4, 2});
  // Scrolled sideways where the labels (in Russian, say) are wider than the window.
  const float height = ImGui::GetFrameHeight() + 4 + ImGui::GetStyle().ScrollbarSize + 2;
  if (ImGui::BeginTable("room_size", 8, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_ScrollX, {0, height})) {
    const struct {
      std::string_view label;
      const char* id;
      double* value;
    } fields[] = {{msg("Back wall length"), "width", &edit.width},
                  {msg("Side wall length"), "depth", &edit.depth},
                  {msg("Height"), "height", &edit.height},
                  {msg("Wall thickness"), "wall", &edit.wall}};
    ImGui::TableNextRow();
    for (const auto& f : fields) {
      ImGui::TableNextColumn();
      room_label(f.label);
      ImGui::TableNextColumn();
      if (mm_drag_value(f.id, *f.value).active) frame.busy = true;
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
}

// The rows of the items; the index of a row whose delete button was clicked.
std::optional<std::size_t> room_item_rows(Room& edit, RoomWindowFrame& frame) {
  std::optional<std::size_t> deleted;
  static constexpr std::string_view headers[] = {msg("Name"),   msg("Room wall"),      msg("Along the wall"), msg("Width"),
                                            msg("Height"), msg("From the floor"), msg("Depth"),          msg("Off the wall")};
  ImGui::TableNextRow();
  for (std::string_view h : headers) {
    ImGui::TableNextColumn();
    room_label(h);
  }
  ImGui::TableNextColumn();
  const std::string delete_tip = translate(msg("Delete"));
  for (std::size_t i = 0; i < edit.items.size(); ++i) {
    Item& item = edit.items[i];
    ImGui::PushID(static_cast<int>(i));
    ui::ProbeScope scope("item " + std::to_string(i));
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(ui::pt(130));
    ImGui::InputText("##name", &item.name);
    if (ImGui::IsItemActive()) frame.busy = true;
    record_room_field("name", item.name);
    ImGui::TableNextColumn();
    side_choices("room_wall", item.wall);
    const struct {
      const char* id;
      double* value;
    } numbers[] = {{"at", &item.at},         {"width", &item.width}, {"height", &item.height},
                   {"bottom", &item.bottom}, {"depth", &item.depth}, {"off", &item.off}};
    for (const auto& n : numbers) {
      ImGui::TableNextColumn();
      if (mm_drag_value(n.id, *n.value).active) frame.busy = true;
    }
    ImGui::TableNextColumn();
    if (ui::button(room_delete_symbol, true, delete_tip.c_str())) deleted = i;
    ImGui::PopID();
  }
  return deleted;
}

void room_items_grid(Room& edit, RoomWindowFrame& frame) {
  const float row = ImGui::GetFrameHeight() + 4;
  const float height =
      std::min(320.0f, row * static_cast<float>(edit.items.size() + 1) + 8 + ImGui::GetStyle().ScrollbarSize);
  std::optional<std::size_t> deleted;
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {3, 2});
  constexpr ImGuiTableFlags flags =
      ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollX | ImGuiTableFlags_ScrollY;
  if (ImGui::BeginTable("room_items", 9, flags, {0, height})) {
    deleted = room_item_rows(edit, frame);
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  if (deleted) frame.queue.push_back(remove_room_item_command(*deleted));
}

void room_add_row(RoomWindowState& state, RoomWindowFrame& frame) {
  item_kind_choices("room_kind", state.new_item_kind);
  ImGui::SameLine();
  side_choices("room_new_wall", state.new_item_wall);
  ImGui::SameLine();
  const std::string add = translate(msg("Add")) + "##room_add";
  if (ui::button(add.c_str())) frame.queue.push_back(add_room_item_command(state.new_item_kind, state.new_item_wall));
  ImGui::SameLine();
  const std::string remove = translate(msg("Remove the room"));
  if (ui::button(remove.c_str())) frame.queue.push_back(remove_room_command());
}

void wrapped_room_label(std::string_view english) {
  ImGui::PushTextWrapPos(0);
  room_label(english);
  ImGui::PopTextWrapPos();
}
}  // namespace

MmDragResponse mm_drag_value(const char* id, double& value) {
  const ui::FormulaFieldConfig config{.min = room_length_min, .max = room_length_max, .speed = 5, .suffix = msg(" mm")};
  ui::FieldResponse response;
  {
    ui::ProbeScope field_scope("field");
    response = ui::formula_field(id, value, config);
  }
  MmDragResponse r;
  r.changed = response.changed;
  r.active = response.dragging || response.typing;
  char shown[64];
  std::snprintf(shown, sizeof shown, "%g", value);
  record_room_field(id, shown);
  return r;
}

void show_room_window(const std::optional<Room>& project_room, Room* edit, RoomWindowState& state, RoomWindowFrame& frame) {
  if (!project_room || !edit) {
    wrapped_room_label(msg("The room the kitchen stands in: its walls, windows, doors, pipes. The kitchen layout starts at "
                           "its back left corner, and the model check warns about units that cover a window or run into a "
                           "pipe."));
    new_room_fields(state);
    const std::string create = translate(msg("Create the room"));
    if (ui::button(create.c_str())) frame.queue.push_back(create_room_command(state.new_room_size));
    return;
  }
  room_size_fields(*edit, frame);
  wrapped_room_label(msg("Along the wall from the room corner: on the back and front walls from the left wall, on the side "
                         "walls from the back wall. Depth — how far it stands into the room; for a window or door, the zone "
                         "in front of it that must stay clear."));
  ImGui::Dummy({0, 4});
  room_items_grid(*edit, frame);
  ImGui::Separator();
  room_add_row(state, frame);
}

}  // namespace velk
