#include "velk/window/side/frame_windows.h"

#include <fmt/format.h>
#include <imgui.h>

#include <optional>
#include <string>

#include "app/collections_window.h"
#include "app/kitchen_layout.h"
#include "app/order_card.h"
#include "app/room_window.h"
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
  const float offset = 60 + 60 * static_cast<float>(place);
  const FirstPlace at = first.value_or(FirstPlace{offset, offset, 420});
  ImGui::SetNextWindowPos({at.x, at.y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ui::first_window_size({width, at.height}, {at.x, at.y}), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope(id);
    ui::record_last_item("window", true, false, "");
    contents();
  }
  ImGui::End();
  return open;
}
}  // namespace

void kitchen_layout_step(App& app) {
  if (!app.kitchen_layout_open) return;
  const Project* project = active_project(app);
  if (!project) {
    app.kitchen_layout_open = false;
    return;
  }
  keep_kitchen_choices_valid(app.kitchen_layout, *project);
  std::vector<std::string> materials, edges;
  for (const Material& m : project->materials) materials.push_back(m.name);
  for (const EdgeMaterial& e : project->edges) edges.push_back(e.name);
  bool build = false;
  app.kitchen_layout_open = framed_window(translate(msg("Kitchen layout")), "kitchen_layout", 560, 1, [&] {
    show_kitchen_layout_window(app.kitchen_layout, materials, edges, build);
  }, FirstPlace{10, 110, 620});
  if (build) build_kitchen(app);
}

void room_window_step(App& app) {
  if (!app.room_open) return;
  const Project* project = active_project(app);
  if (!project) {
    app.room_open = false;
    app.room_window.room_edit.reset();
    return;
  }
  const std::optional<Room> room = project->room;
  Room* edit = room_working_copy(app);
  RoomWindowFrame frame;
  const bool open = framed_window(translate(msg("Room")), "room", 820, 2,
                                  [&] { show_room_window(room, edit, app.room_window, frame); }, FirstPlace{575, 110, 470});
  finish_room_window(app, open, std::move(frame), ImGui::IsAnyMouseDown());
}

void order_card_step(App& app) {
  if (!app.order_open) return;
  if (!active_project(app)) {
    app.order_open = false;
    app.order_edit.reset();
    return;
  }
  std::vector<intent::RunCommand> queue;
  const bool open = framed_window(translate(msg("Order card")), "order_card", 640, 3,
                                  [&] { show_order_card(app, *active_project(app), queue); });
  finish_order_card(app, open, std::move(queue));
}

void collections_window_step(App& app) {
  if (!app.collections_open) return;
  const Project* project = active_project(app);
  if (!project) {
    app.collections_open = false;
    return;
  }
  const Project copy = *project;
  std::vector<intent::RunCommand> queue;
  std::optional<PriceListRequest> price_list;
  const bool open = framed_window(translate(msg("Collections")), "collections", 620, 4, [&] {
    show_collections_window(copy, app.collection_name, queue, price_list);
  }, FirstPlace{575, 590, 300});
  finish_collections_window(app, open, std::move(queue), std::move(price_list));
}

}  // namespace velk
