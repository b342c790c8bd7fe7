#pragma once
// The frame's logic before anything is drawn, in a fixed order: the window's exit while tabs are
// changed, autosave, the account, the window link, the chats, the assistant's events and the
// server-document job.
#include <chrono>
#include <optional>

#include "app/autosave.h"

namespace velk {

struct App;

// What the window reports to the frame.
struct FrameFacts {
  std::chrono::steady_clock::time_point now;
  bool close_requested = false;  // the user asked the window to close
};

// What the frame asks of the window in return.
struct WindowRequests {
  bool cancel_close = false;
  bool close = false;
  // The next frame comes within this time at the latest.
  std::chrono::steady_clock::duration repaint_within = std::chrono::seconds(60);
  void repaint(std::chrono::steady_clock::duration within) {
    if (within < repaint_within) repaint_within = within;
  }
  bool operator==(const WindowRequests&) const = default;
};

WindowRequests app_logic(App& app, const FrameFacts& facts);

// The steps, in their order.
void window_exit_step(App& app, const FrameFacts& facts, WindowRequests& requests);
void autosave_step(App& app, std::chrono::steady_clock::time_point now);

// At least the autosave period in whole seconds since the last pass, and no screenshot pending.
bool autosave_due(const App& app, std::chrono::steady_clock::time_point now);
// While a document has unsaved changes, the next frame comes when the next pass is due, so that
// an idle window backs them up on time; none when nothing is to be copied.
std::optional<std::chrono::steady_clock::duration> autosave_wake(const App& app, std::chrono::steady_clock::time_point now);
// After a pass that ran at `now`: a failure is kept for the status bar and retried 5 s later.
void after_autosave_pass(App& app, std::chrono::steady_clock::time_point now, std::optional<std::string> failure);

}  // namespace velk
