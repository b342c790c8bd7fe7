/*
 * Frames four side windows that edit copies of the App's state. Each show function returns if its
 * window is not open, copies the state into a frame record, lets the contents change that copy and
 * sends it back as one intent. This happens in each frame the window is open, changed or not, as
 * the App is const here. Without an active project nothing is drawn and the record goes back
 * marked closed, which closes the window by the same path as its close button.
 */
#include "velk/window/side/frame_windows.h"

#include <fmt/format.h>
#include <imgui.h>

#include <optional>
#include <string>

#include "app/app.h"
#include "app/collections_window.h"
#include "app/kitchen_layout.h"
#include "app/order_card.h"
#include "app/room_window.h"
#include "app/side_window_frames.h"
#include "velk/window/side/order_card_window.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"
#include "velk/window/side/collections_window.h"
#include "velk/window/side/kitchen_layout_window.h"
#include "velk/window/side/room_window.h"

namespace velk {

namespace {
// Begins a window under a stable id with its close button; the contents run inside. The windows
// first open one below another (`place` 1, 2, …), so that several opened at once show every title;
// a window may ask for its own first place and height instead.
struct FirstPlace {
  float x = 0, y = 0, height = 420;
};
template <class Contents>
bool framed_window(const std::string& shown, const char* id, float width, int place, Contents contents,
                   std::optional<FirstPlace> first = std::nullopt) {
  bool open = true;
  const std::string title = ui::window_id(shown, id);
  // Steps right and down together: place 1 gives 120, 120 and place 3 gives 240, 240.
  const float offset = 60 + 60 * static_cast<float>(place);
  const FirstPlace at = first.value_or(FirstPlace{offset, offset, 420});
  // Applies only the first time, so a window the user has moved stays put. Since the settings are
  // not saved, each run starts from this place again.
  ImGui::SetNextWindowPos({at.x, at.y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ui::first_window_size({width, at.height}, {at.x, at.y}), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope(id);
    // Must come before the contents: right after Begin, ImGui's last item is the window's title
    // bar.
    ui::record_last_item("window", true, false, "");
    contents();
  }
  ImGui::End();
  return open;
}
}  // namespace

void show_kitchen_layout(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::KitchenLayout)) return;
  KitchenLayoutFrame f{.layout = app.kitchen_layout};
  if (const Project* project = active_project(app)) {
    // Done before drawing, because the project may have changed since these choices were stored.
    keep_kitchen_choices_valid(f.layout, *project);
    std::vector<std::string> materials, edges;
    for (const Material& m : project->materials) materials.push_back(m.name);
    for (const EdgeMaterial& e : project->edges) edges.push_back(e.name);
    f.open = framed_window(translate(msg("Kitchen layout")), "kitchen_layout", 560, 1, [&] {
      show_kitchen_layout_window(f.layout, materials, edges, f.build);
    }, FirstPlace{10, 110, 620});
  } else {
    f.open = false;
  }
  // Sent when `open` is false too, since that is how closing reaches the App.
  out.emplace_back(finish_side_window_intent({std::move(f)}));
}

void show_room(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::Room)) return;
  RoomFrame f{.state = app.room_window};
  if (const Project* project = active_project(app)) {
    Room* edit = room_working_copy(f.state, project, active_document(app).serial);
    f.open = framed_window(translate(msg("Room")), "room", 820, 2,
                           [&] { show_room_window(project->room, edit, f.state, f.asked); }, FirstPlace{575, 110, 470});
    // True for a button held anywhere, not only over this window.
    f.pointer_down = ImGui::IsAnyMouseDown();
  } else {
    f.open = false;
    // The edited copy belongs to a project, so it is dropped when there is none; the order card
    // does the same with its edit.
    f.state.room_edit.reset();
  }
  out.emplace_back(finish_side_window_intent({std::move(f)}));
}

void show_order_card_window(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::OrderCard)) return;
  OrderCardFrame f{.edit = app.order_edit, .inputs = app.order_card};
  if (const Project* project = active_project(app)) {
    // The one window here without a place of its own: as number 3 it first opens at 240, 240 with
    // a height of 420.
    f.open = framed_window(translate(msg("Order card")), "order_card", 640, 3, [&] { show_order_card(app, *project, f); });
  } else {
    f.open = false;
    f.edit.reset();
  }
  out.emplace_back(finish_side_window_intent({std::move(f)}));
}

void show_collections(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::Collections)) return;
  CollectionsFrame f{.name = app.collection_name};
  if (const Project* project = active_project(app)) {
    f.open = framed_window(translate(msg("Collections")), "collections", 620, 4, [&] {
      show_collections_window(*project, f.name, f.queue, f.price_list);
    }, FirstPlace{575, 590, 300});
  } else {
    f.open = false;
  }
  out.emplace_back(finish_side_window_intent({std::move(f)}));
}

}  // namespace velk
