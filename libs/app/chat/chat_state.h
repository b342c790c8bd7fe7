#pragma once
// The chat panel's state that the settings and the turn workers stand on: the assistant settings
// with the settings box's flags, the loaded model ids and their job, and the running turn.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/chat_events.h"
#include "app/chat/chat_session.h"
#include "app/chat/chat_settings.h"
#include "app/chat/chat_turn.h"

namespace velk {

struct App;

// A red notice of the chat's transcript (the panel draws them).
struct ChatNotice {
  std::string text;
  bool operator==(const ChatNotice&) const = default;
};

// A turn from its send to its `TurnFinished`. The document it started on is the session's.
struct RunningTurn {
  ChatEventReceiver events;
  assistant::StopFlag stop = std::make_shared<std::atomic<bool>>(false);
  ChatWorker worker;
};

struct ChatState {
  AiSettings settings;
  bool settings_shown = false;
  bool key_shown = false;
  std::vector<std::string> loaded_models;
  std::optional<ChatEventReceiver> model_list_job;
  ChatWorker model_list_worker;
  std::vector<ChatNotice> notices;
  std::optional<RunningTurn> turn;
  // Workers call the window's wake through this; it is closed when the window goes.
  std::shared_ptr<RedrawGate> redraw_gate;
  // The conversation the panel shows and the document's other chats.
  ChatSession session;
};

// The settings of the configuration folder; the settings box is shown when no key resolves.
ChatState load_chat_state(const std::optional<std::filesystem::path>& config_folder, const Login& login);

// Loads the model ids of the chosen provider and key on a thread of its own; an earlier job's
// answer is dropped.
void start_model_list(App& app);
// The model-list answer, taken without waiting: ids replace the loaded models, an error text
// becomes a notice.
void take_model_list_answer(App& app);

// Starts a turn on the active document with the resolved settings: `history` ends with the new
// user message. A turn still running is let go first (its events are dropped).
void start_chat_turn(App& app, std::string system, std::vector<assistant::Message> history);
// Asks the running turn to stop; it ends with "stopped by the user" at its next step.
void stop_chat_turn(App& app);
// The running turn's waiting events, in the order sent; after `TurnFinished` the turn is over.
std::vector<ChatEvent> take_turn_events(App& app);

// The window is closing: stops the running turn and serves its link calls while waiting for it at
// most `limit`; then no worker reaches the window any more.
void end_chat_workers(App& app, std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

}  // namespace velk
