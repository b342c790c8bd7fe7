#include "velk/window/frame.h"

#include <utility>

#include "app/app.h"
#include "app/dock_layout.h"
#include "app/frame_logic.h"
#include "app/platform/platform.h"
#include "app/three_d_view.h"
#include "ui/tooltip.h"
#include "velk/window/close_dialog.h"
#include "velk/window/escape_step.h"
#include "velk/window/texture_picker.h"
#include "velk/window/shortcut_step.h"
#include "velk/window/side/frame_windows.h"
#include "velk/window/side/help_window.h"
#include "velk/window/side/script_window.h"
#include "velk/window/side/settings_window.h"
#include "velk/window/unsaved_work_window.h"
#include "velk/window/views/three_d_view.h"
#include "velk/window/side/account_window.h"
#include "velk/window/side/checks_window.h"
#include "velk/window/side/orders_window.h"
#include "velk/window/workplace.h"

namespace velk {

namespace {
using namespace std::chrono_literals;

// A drawing step and the intents it asked for, applied before the next step draws.
template <class Draw>
void drawing_step(App& app, FrameReport& report, Draw draw) {
  Outbox out;
  draw(std::as_const(app), out);
  report.applied.insert(report.applied.end(), out.begin(), out.end());
  apply_all(app, out);
}
}  // namespace

FrameReport run_frame(App& app, WindowCommands& window, const FrameResources& resources,
                      const std::function<void(FrameJob)>& start_writer) {
  const WindowRequests requests = app_logic(app, {.now = app.platform->now(), .close_requested = window.close_requested() || std::exchange(app.exit_asked, false)});
  if (requests.cancel_close) window.cancel_close();
  if (requests.close) window.close();
  window.request_repaint(requests.repaint_within);

  // The 3D view's mesh and scene, before anything is drawn.
  if (app.main_view == MainView::ThreeD && resources.renderer.available()) refresh_three_d_view(app);
  release_idle_views(app, resources.renderer);

  FrameReport report;
  app.additive_selection = command_modifier_held();
  drawing_step(app, report, draw_toolbar);
  drawing_step(app, report, draw_menu_panel);
  drawing_step(app, report, draw_document_tabs);
  drawing_step(app, report, [&](const App& a, Outbox& out) {
    if (run_escape(a, out)) window.request_repaint(0ms);  // a closed menu goes from the screen at once
  });
  drawing_step(app, report, [&](const App& a, Outbox& out) { run_shortcuts(a, window.key_input(), out); });
  drawing_step(app, report, draw_status_bar);
  apply_dock_focus(app);  // the tabs the start-up or the menus asked to show
  drawing_step(app, report, [&](const App& a, Outbox& out) { draw_workplace(a, resources.renderer, out); });  // the start page or the dock
  // The windows, in their order.
  drawing_step(app, report, [&](const App& a, Outbox& out) { show_settings_window(a, take_capture_key(a, window.key_input()), out); });
  drawing_step(app, report, show_help_window);
  drawing_step(app, report, show_about_window);
  drawing_step(app, report, show_account_window);
  drawing_step(app, report, show_kitchen_layout);
  drawing_step(app, report, show_room);
  drawing_step(app, report, show_order_card_window);
  drawing_step(app, report, show_collections);
  drawing_step(app, report, show_orders);
  drawing_step(app, report, show_checks_window);
  drawing_step(app, report, [&window, &resources](const App& a, Outbox& out) {
    if (const auto wait = texture_picker_window(a, resources.textures, out)) window.request_repaint(*wait);
  });
  sync_texture_folders(app, resources.textures);
  drawing_step(app, report, draw_close_dialog);
  drawing_step(app, report,
               [](const App& a, Outbox& out) { draw_unsaved_work(a, out, std::chrono::system_clock::now()); });
  drawing_step(app, report, show_script_window);
  // A tooltip that is waiting for its delay shows without further input.
  if (const std::optional<double> wait = ui::take_tooltip_wait()) {
    window.request_repaint(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(*wait)));
  }
  // The exit goes on to the next changed tab without waiting for input.
  if (app.closing || app.exit_asked) window.request_repaint(0ms);

  screenshot_step(app, window);
  demo_step(app, window, app.platform->now(), start_writer);
  return report;
}

}  // namespace velk
