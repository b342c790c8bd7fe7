/*
 * Turns edits in the Room window into commands, so that the project's room changes only through
 * them. While fields are edited, the window works on a copy held in `RoomWindowState`, tagged with
 * the serial of the document it came from. `finish_room_window` ends each frame: it drops a copy
 * that belongs elsewhere, commits a changed one when the user is idle, and runs the queue.
 */
#include "app/room_window.h"

#include "app/app.h"
#include "core/i18n/message.h"
#include "core/io/units/room_json.h"
#include "core/io/units/unit_enums_json.h"

namespace velk {

namespace {
// Indexed by the value of `Side`, so the order must follow that enum; `at` throws for a value
// outside the table. The same holds for the kinds below and `ItemKind`.
constexpr std::array<std::string_view, 4> side_labels = {msg("Back wall"), msg("Left wall"), msg("Right wall"),
                                                    msg("Front wall")};
constexpr std::array<std::string_view, 7> item_kind_labels = {msg("Window"), msg("Door"),   msg("Wall opening"), msg("Pipe"),
                                                         msg("Radiator"), msg("Column"), msg("Box")};

std::uint64_t document_serial(App& app) {
  Document& d = active_document(app);
  // Given on first need and incremented before use, so that 0 can go on meaning "none yet".
  if (d.serial == 0) d.serial = ++app.last_document_serial;
  return d.serial;
}
}  // namespace

intent::RunCommand create_room_command(const std::array<double, 3>& size) {
  json::Object p;
  p.insert("width", json::Value(size[0]));
  p.insert("depth", json::Value(size[1]));
  p.insert("height", json::Value(size[2]));
  return {"room.set", json::Value(std::move(p))};
}

intent::RunCommand add_room_item_command(ItemKind kind, Side wall) {
  json::Object p;
  p.insert("kind", serialize_item_kind_value(kind));
  p.insert("wall", serialize_side_value(wall));
  p.insert("at", json::Value(0));
  return {"room.item_add", json::Value(std::move(p))};
}

intent::RunCommand remove_room_item_command(std::size_t index) {
  json::Object p;
  p.insert("index", json::Value(static_cast<std::uint64_t>(index)));
  return {"room.item_remove", json::Value(std::move(p))};
}

intent::RunCommand remove_room_command() { return {"room.remove", json::Value(json::Object{})}; }

std::string_view side_label(Side side) { return side_labels.at(static_cast<std::size_t>(side)); }
std::string_view item_kind_label(ItemKind kind) { return item_kind_labels.at(static_cast<std::size_t>(kind)); }

Room* room_working_copy(App& app) {
  const Project* project = active_project(app);
  // A document without a room is passed as 0 and uses up no serial.
  return room_working_copy(app.room_window, project, project && project->room ? document_serial(app) : 0);
}

Room* room_working_copy(RoomWindowState& w, const Project* project, std::uint64_t serial) {
  if (!project || !project->room) {
    w.room_edit.reset();
    return nullptr;
  }
  if (w.room_edit && w.edit_document != serial) w.room_edit.reset();
  if (!w.room_edit) {
    // A full copy: edits to it leave the project alone until they are committed.
    w.room_edit = *project->room;
    w.edit_document = serial;
  }
  return &*w.room_edit;
}

std::optional<intent::RunCommand> room_commit_command(const Room& edit, const std::optional<Room>& project_room) {
  if (project_room && room_eq(edit, *project_room)) return std::nullopt;
  return intent::RunCommand{"room.set", serialize_room_value(edit)};
}

void finish_room_window(App& app, bool open, RoomWindowFrame frame, bool pointer_down) {
  app.open_windows.set(Window::Room, open);
  RoomWindowState& w = app.room_window;
  const Document& d = active_document(app);
  // A copy of another tab's room is never sent to this one.
  if (w.room_edit && (d.serial == 0 || w.edit_document != d.serial)) w.room_edit.reset();
  // Waiting for an idle frame makes a whole drag one command and one undo step.
  if (frame.queue.empty() && !frame.busy && !pointer_down && w.room_edit) {
    const Room edit = std::move(*w.room_edit);
    w.room_edit.reset();
    const Project* project = active_project(app);
    if (project) {
      if (auto command = room_commit_command(edit, project->room)) frame.queue.push_back(std::move(*command));
    }
  }
  // Queued commands, the commit included, may change the room, so the next frame must copy it
  // afresh. Edits made in the same frame as a button press are lost here.
  if (!frame.queue.empty() || !open) w.room_edit.reset();
  Outbox out;
  for (intent::RunCommand& command : frame.queue) out.emplace_back(std::move(command));
  apply_all(app, out);
}

}  // namespace velk
