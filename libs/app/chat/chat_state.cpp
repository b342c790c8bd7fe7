#include "app/chat/chat_state.h"

#include <thread>

#include "app/account/account_state.h"
#include "app/app.h"
#include "app/link_answers.h"

namespace velk {

namespace {

std::shared_ptr<RedrawGate> redraw_gate_of(App& app) {
  if (!app.chat->redraw_gate) app.chat->redraw_gate = std::make_shared<RedrawGate>([wake = app.wake_frame] { wake(); });
  return app.chat->redraw_gate;
}

}  // namespace

ChatState load_chat_state(const std::optional<std::filesystem::path>& config_folder, const Login& login) {
  ChatState state;
  state.settings = load_ai_settings(config_folder);
  state.settings_shown = resolve_ai_settings(state.settings, login).key.empty();
  return state;
}

void start_model_list(App& app) {
  ChatEventReceiver job;
  ModelListRequest request{job.sender(), resolve_ai_settings(app.chat->settings, app.account->login),
                           gated_redraw(redraw_gate_of(app))};
  app.chat->model_list_job = std::move(job);
  app.chat->model_list_worker = ChatWorker([request = std::move(request)]() mutable { fetch_model_list(std::move(request)); });
}

void take_model_list_answer(App& app) {
  if (!app.chat->model_list_job) return;
  std::optional<ChatEvent> event = app.chat->model_list_job->take();
  if (!event) return;
  app.chat->model_list_job.reset();
  auto* list = std::get_if<ChatEvent::ModelList>(&event->value);
  if (list == nullptr) return;
  if (list->models) app.chat->loaded_models = std::move(*list->models);
  else app.chat->notices.push_back({list->models.error()});
}

void start_chat_turn(App& app, std::string system, std::vector<assistant::Message> history) {
  app.chat->turn.reset();
  RunningTurn& turn = app.chat->turn.emplace();
  TurnRequest request{app.link_requests.sender(),
                      gated_redraw(redraw_gate_of(app)),
                      turn.events.sender(),
                      resolve_ai_settings(app.chat->settings, app.account->login),
                      std::move(system),
                      std::move(history),
                      turn.stop};
  turn.worker = ChatWorker([request = std::move(request)]() mutable { run_chat_turn(std::move(request)); });
}

void stop_chat_turn(App& app) {
  if (app.chat->turn) app.chat->turn->stop->store(true);
}

std::vector<ChatEvent> take_turn_events(App& app) {
  std::vector<ChatEvent> events;
  if (!app.chat->turn) return events;
  while (std::optional<ChatEvent> event = app.chat->turn->events.take()) {
    const bool last = std::holds_alternative<ChatEvent::TurnFinished>(event->value);
    events.push_back(std::move(*event));
    if (last) {
      // The worker only lets go of its copies now: a frame does not wait long for that.
      (void)app.chat->turn->worker.finish(std::chrono::milliseconds(20));
      app.chat->turn.reset();
      break;
    }
  }
  return events;
}

void end_chat_workers(App& app, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  if (app.chat->turn) {
    app.chat->turn->stop->store(true);
    // A tool call already on its way is answered, so that the worker sees the flag at its next step.
    while (app.chat->turn->worker.running() && std::chrono::steady_clock::now() < deadline) {
      serve_link_requests(app);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    (void)app.chat->turn->worker.finish(std::chrono::milliseconds(0));
    app.chat->turn.reset();
  }
  app.chat->model_list_job.reset();
  (void)app.chat->model_list_worker.finish(std::chrono::milliseconds(0));
  if (app.chat->redraw_gate) app.chat->redraw_gate->close();
}

}  // namespace velk
