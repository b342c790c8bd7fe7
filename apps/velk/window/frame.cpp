#include "velk/window/frame.h"

#include <utility>

#include "app/dock_layout.h"
#include "app/frame_logic.h"
#include "velk/window/close_dialog.h"
#include "velk/window/frame_stand_ins.h"
#include "velk/window/unsaved_work_window.h"
#include "velk/window/side/account_window.h"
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

FrameReport run_frame(App& app, WindowCommands& window, const std::function<void(FrameJob)>& start_writer) {
  const WindowRequests requests = app_logic(app, {.now = app.platform->now(), .close_requested = window.close_requested()});
  if (requests.cancel_close) window.cancel_close();
  if (requests.close) window.close();
  window.request_repaint(requests.repaint_within);

  FrameReport report;
  drawing_step(app, report, draw_toolbar);
  drawing_step(app, report, draw_menu_bar);
  drawing_step(app, report, draw_document_tabs);
  drawing_step(app, report, run_shortcuts);
  drawing_step(app, report, draw_status_bar);
  apply_dock_focus(app);  // the tabs the start-up or the menus asked to show
  drawing_step(app, report, draw_workplace);  // the start page or the dock
  drawing_step(app, report, prepare_views);
  // The windows, in their order.
  drawing_step(app, report, show_account_window);
  drawing_step(app, report, draw_close_dialog);
  drawing_step(app, report,
               [](const App& a, Outbox& out) { draw_unsaved_work(a, out, std::chrono::system_clock::now()); });
  // The exit goes on to the next changed tab without waiting for input.
  if (app.closing) window.request_repaint(0ms);

  screenshot_step(app, window);
  demo_step(app, window, app.platform->now(), start_writer);
  return report;
}

}  // namespace velk
