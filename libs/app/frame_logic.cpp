#include "app/frame_logic.h"

#include <algorithm>
#include <utility>

#include "app/app.h"
#include "app/autosave.h"
#include "app/link_answers.h"
#include "app/orders_window.h"
#include "app/parts.h"
#include "app/start_files.h"
#include "app/tabs.h"

namespace velk {

void window_exit_step(App& app, const FrameFacts& facts, WindowRequests& requests) {
  if (facts.close_requested) {
    // A picture asked for on the command line ends the window whatever it holds.
    const bool any_changed =
        std::ranges::any_of(app.documents, [](const Document& d) { return d.changed; });
    if (!screenshot_pending(app) && any_changed) {
      requests.cancel_close = true;
      app.closing = true;
    } else {
      requests.close = true;
      return;
    }
  }
  if (!app.closing || app.close_request) return;
  const auto changed = std::ranges::find_if(app.documents, [](const Document& d) { return d.changed; });
  if (changed == app.documents.end()) {
    app.closing = false;
    requests.close = true;
    return;
  }
  const auto index = static_cast<std::size_t>(changed - app.documents.begin());
  switch_document(app, index);
  request_close_document(app, index);
  requests.repaint(std::chrono::steady_clock::duration::zero());
}

bool autosave_due(const App& app, std::chrono::steady_clock::time_point now) {
  return !screenshot_pending(app) &&
         std::chrono::duration_cast<std::chrono::seconds>(now - app.last_autosave) >= app.autosave_period;
}

void after_autosave_pass(App& app, std::chrono::steady_clock::time_point now, std::optional<std::string> failure) {
  app.last_autosave = failure ? now - app.autosave_period + autosave_retry : now;
  app.autosave_error = std::move(failure);
}

std::optional<std::chrono::steady_clock::duration> autosave_wake(const App& app, std::chrono::steady_clock::time_point now) {
  if (screenshot_pending(app)) return std::nullopt;
  const bool unsaved = std::ranges::any_of(app.documents, [](const Document& d) { return d.changed && d.history; });
  if (!unsaved) return std::nullopt;
  const auto due = app.last_autosave + app.autosave_period;
  return due > now ? due - now : std::chrono::steady_clock::duration::zero();
}

void autosave_step(App& app, std::chrono::steady_clock::time_point now) {
  if (!autosave_due(app, now)) return;
  app.last_autosave = now;
  after_autosave_pass(app, now, run_autosave_pass(app));
}

WindowRequests app_logic(App& app, const FrameFacts& facts) {
  WindowRequests requests;
  window_exit_step(app, facts, requests);
  autosave_step(app, facts.now);
  if (app.account_hooks.frame_step) app.account_hooks.frame_step(app);
  // The spinner turns while a request waits; the worker's own wake brings its reply at once.
  if (app.account_hooks.pending && app.account_hooks.pending(app)) requests.repaint(std::chrono::milliseconds(100));
  take_start_files(app);
  // A peer waits for the command line's files rather than meet the empty project shown meanwhile.
  if (start_files_pending(app)) requests.repaint(std::chrono::milliseconds(100));
  else serve_link_requests(app);
  if (app.chat_hooks.frame_step) app.chat_hooks.frame_step(app);
  if (app.production_hooks.frame_step) app.production_hooks.frame_step(app, requests);
  take_model_check(app);
  // Before the Orders window draws, so that rows show in the frame that takes them in.
  if (app.open_windows.contains(Window::Orders)) take_in_orders_scan(app);
  // After the steps that may change a document (a link request's edit among them), so that the
  // frame that made the first unsaved change already asks for the frame of its pass.
  if (auto wake = autosave_wake(app, facts.now)) requests.repaint(*wake);
  return requests;
}

}  // namespace velk
