/*
 * Maps an action id to its effect on the App through one chain of string comparisons, with the
 * helpers above it for effects that take several steps. Most branches write App state directly,
 * while saving, deleting, undo and redo go through the document's own functions. The ruler and the
 * guide tool share `disarm_tools_but_ruler`, which is how arming one puts the other away.
 */
#include "app/shortcut_actions.h"

#include <numbers>

#include "app/app.h"
#include "app/command.h"
#include "app/document_files.h"
#include "app/selection_actions.h"
#include "app/settings_changes.h"
#include "app/start_page_rows.h"
#include "app/three_d_view.h"

namespace velk {

namespace {
constexpr float degrees(float d) { return d * std::numbers::pi_v<float> / 180.0f; }

// Only the angles and the choice of view change. The `fitted` flag keeps its value, so turning the
// camera does not ask for a new fit.
void show_camera(App& app, float yaw, float pitch) {
  app.show_start_page = false;
  app.main_view = MainView::ThreeD;
  app.four_views = false;
  app.three_d_view.camera.yaw = yaw;
  app.three_d_view.camera.pitch = pitch;
}

// The tools' parameters stay for the next time they are armed.
void disarm_tools_but_ruler(App& app) {
  app.tools.opening.reset();
  app.tools.modify = ModifyTool::None;
  app.tools.fastener.on = false;
  app.tools.guide.reset();
}

// Undo and redo with nothing to take back, or on a read-only model, do nothing and say nothing.
void step_history(App& app, bool redo) {
  const std::string_view name = redo ? "redo" : "undo";
  // Asked first because the result of the run below is dropped.
  if (!command_enabled(app, name)) return;
  (void)run_document_command(app, name, json::Value(json::Object{}));
}

void toggle_guide_lines(App& app) {
  if (app.tools.guide) {
    app.tools.guide.reset();
    return;
  }
  // Without an active project the press leaves the ruler and any armed tool as they were.
  if (!active_project(app)) return;
  // This resets `app.tools.guide` too, so it has to run before the new `GuideTool` is stored.
  disarm_tools_but_ruler(app);
  app.ruler.reset();
  app.tools.guide = GuideTool{};
  show_main_view(app, MainView::Front);
}

void show_mode(App& app, DisplayMode mode) { app.three_d_view.mode = mode; }
}  // namespace

void run_shortcut(App& app, std::string_view action) {
  if (action == "save") {
    save_document(app, false);
  } else if (action == "undo" || action == "redo") {
    step_history(app, action == "redo");
  } else if (action == "delete") {
    apply_selection_action(app, selection_action::Delete{});
  } else if (action == "grid") {
    app.settings.grid.on = !app.settings.grid.on;
    save_app_settings(app);
  } else if (action == "ruler") {
    // Runs on both presses, so switching the ruler off also drops another armed tool.
    disarm_tools_but_ruler(app);
    if (app.ruler) {
      app.ruler.reset();
    } else {
      app.ruler = RulerState{};
    }
  } else if (action == "guide") {
    toggle_guide_lines(app);
  } else if (action == "open") {
    app.openings_open = !app.openings_open;
  } else if (action == "cam.front") {
    show_camera(app, 0, 0);
  } else if (action == "cam.left") {
    show_camera(app, degrees(90), 0);
  } else if (action == "cam.top") {
    // In radians, about 89.9 degrees: just short of pi/2, which is about 1.5708.
    show_camera(app, 0, 1.569051f);
  } else if (action == "cam.iso") {
    show_camera(app, degrees(-20), degrees(20));
  } else if (action == "cam.fit") {
    // Unlike `show_camera`, this leaves `four_views` and the angles alone.
    app.show_start_page = false;
    app.main_view = MainView::ThreeD;
    fit_all_views(app);  // the four windows too, as the toolbar's "Zoom to fit"
  } else if (action == "view.3d") {
    show_main_view(app, MainView::ThreeD);
  } else if (action == "view.front") {
    show_main_view(app, MainView::Front);
  } else if (action == "view.parts") {
    show_main_view(app, MainView::Parts);
  } else if (action == "view.cut") {
    show_main_view(app, MainView::Cutting);
  } else if (action == "mode.solid") {
    show_mode(app, DisplayMode::HiddenLinesRemoved);
  } else if (action == "mode.hidden") {
    show_mode(app, DisplayMode::HiddenLinesThin);
  } else if (action == "mode.wire") {
    show_mode(app, DisplayMode::Frame);
  } else if (action == "mode.xray") {
    show_mode(app, DisplayMode::XRay);
  } else if (action == "mode.textured") {
    show_mode(app, DisplayMode::Textured);
  }
}

}  // namespace velk
