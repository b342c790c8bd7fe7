#include "velk/window/side/frame_windows.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "app/kitchen_layout.h"
#include "app/order_card.h"
#include "velk/window/side/order_card_window.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {
// Begins a window under a stable id with its close button; the contents run inside. The windows
// first open one below another (`place` 1, 2, …), so that several opened at once show every title.
template <class Contents>
bool framed_window(const std::string& shown, const char* id, float width, int place, Contents contents) {
  bool open = true;
  const std::string title = ui::window_id(shown, id);
  const float offset = 60 + 60 * static_cast<float>(place);
  ImGui::SetNextWindowPos({offset, offset}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({width, 420}, ImGuiCond_FirstUseEver);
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
  bool build = false;
  app.kitchen_layout_open = framed_window(translate(msg("Kitchen layout")), "kitchen_layout", 560, 1, [&] {
    build = ui::button(translate(msg("Build the kitchen")).c_str());
  });
  if (build) build_kitchen(app);
}

void room_window_step(App& app) {
  if (!app.room_open) return;
  if (!active_project(app)) {
    app.room_open = false;
    return;
  }
  app.room_open = framed_window(translate(msg("Room")), "room", 720, 2, [] {});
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

}  // namespace velk
