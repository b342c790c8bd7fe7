#include "app/chat/chat_turn.h"

#include <utility>

#include "assistant/agent.h"
#include "assistant/model_lists.h"
#include "mcp/chat_tools.h"
#include "mcp/tool_list.h"

namespace velk {

namespace {

using assistant::AgentEvent;
using assistant::Part;
using json::Value;

std::string text_member(const Value& item, std::string_view key) {
  const Value* v = item.find(key);
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

ChatEvent chat_event_of(AgentEvent event) {
  return std::visit(
      [](auto&& e) -> ChatEvent {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, AgentEvent::Text>) return {ChatEvent::ReplyText{std::move(e.text)}};
        else if constexpr (std::is_same_v<E, AgentEvent::ToolCall>)
          return {ChatEvent::ToolCallStarted{std::move(e.name), std::move(e.args)}};
        else if constexpr (std::is_same_v<E, AgentEvent::ToolResult>)
          return {ChatEvent::ToolCallDone{e.error, std::move(e.name), std::move(e.text)}};
        else return {ChatEvent::StepUsage{e.usage}};
      },
      std::move(event.value));
}

}  // namespace

std::vector<assistant::ToolDef> chat_tool_list() {
  std::vector<assistant::ToolDef> tools;
  const Value list = mcp_tool_list();
  if (!list.is_array()) return tools;
  for (const Value& tool : list.as_array()) {
    const std::string name = text_member(tool, "name");
    if (name == "project_new" || name == "project_open" || name == "project_import" || name == "window_connect" ||
        name == "window_disconnect")
      continue;
    const Value* schema = tool.find("inputSchema");
    tools.push_back({name, text_member(tool, "description"), schema != nullptr ? *schema : Value()});
  }
  return tools;
}

std::optional<Part> content_item_to_part(const Value& item) {
  if (!item.is_object()) return std::nullopt;
  const Value* type = item.find("type");
  if (type == nullptr || !type->is_string()) return std::nullopt;
  if (type->as_string() == "text") return Part(Part::Text{text_member(item, "text")});
  if (type->as_string() == "image") {
    const Value* mime = item.find("mimeType");
    return Part(Part::Image{mime != nullptr && mime->is_string() ? mime->as_string() : std::string("image/png"),
                            text_member(item, "data")});
  }
  return std::nullopt;
}

Result<std::vector<Part>> run_chat_tool(McpSession& session, std::string_view name, const Value& args) {
  ContentList content = VELK_TRY(chat_call_tool(session, name, args));
  std::vector<Part> parts;
  for (const Value& item : content)
    if (auto part = content_item_to_part(item)) parts.push_back(std::move(*part));
  return parts;
}

void send_chat_event(ChatEventChannel& channel, const RedrawHandle& redraw, ChatEvent event) {
  (void)channel.send(std::move(event));  // a closed channel: the panel has let the turn go
  if (redraw) redraw();
}

void run_chat_turn(TurnRequest request) {
  McpSession session = new_linked_session(std::make_unique<InProcessLink>(request.link, request.redraw));
  assistant::AgentContext context{request.settings, request.system, chat_tool_list(),
                                  assistant::new_shared_http_agent(request.stop), request.stop};
  auto run_tool = [&](const std::string& name, const Value& args) { return run_chat_tool(session, name, args); };
  auto sink = [&](AgentEvent event) { send_chat_event(*request.events, request.redraw, chat_event_of(std::move(event))); };
  Status outcome = assistant::agent_run(context, request.history, run_tool, sink);
  send_chat_event(*request.events, request.redraw,
                  ChatEvent{ChatEvent::TurnFinished{std::move(request.history), std::move(outcome)}});
}

void fetch_model_list(ModelListRequest request) {
  std::unique_ptr<assistant::Transport> agent = assistant::new_http_agent();
  Result<std::vector<std::string>> models = assistant::list_models(request.settings, *agent);
  send_chat_event(*request.events, request.redraw, ChatEvent{ChatEvent::ModelList{std::move(models)}});
}

void RedrawGate::redraw() {
  std::lock_guard lock(mutex_);
  if (open_ && wake_) wake_();
}

void RedrawGate::close() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

RedrawHandle gated_redraw(const std::shared_ptr<RedrawGate>& gate) {
  return [gate] { gate->redraw(); };
}

ChatWorker::ChatWorker(std::function<void()> body) : done_(std::make_shared<Done>()) {
  thread_ = std::thread([done = done_, body = std::move(body)] {
    body();
    {
      std::lock_guard lock(done->mutex);
      done->done = true;
    }
    done->cv.notify_all();
  });
}

ChatWorker& ChatWorker::operator=(ChatWorker&& other) noexcept {
  if (this != &other) {
    (void)finish(std::chrono::milliseconds(0));
    done_ = std::move(other.done_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

ChatWorker::~ChatWorker() { (void)finish(std::chrono::milliseconds(0)); }

bool ChatWorker::running() const {
  if (!done_) return false;
  std::lock_guard lock(done_->mutex);
  return !done_->done;
}

bool ChatWorker::finish(std::chrono::milliseconds limit) {
  if (!thread_.joinable()) return true;
  bool done = false;
  {
    std::unique_lock lock(done_->mutex);
    done = done_->cv.wait_for(lock, limit, [&] { return done_->done; });
  }
  if (done) thread_.join();
  else thread_.detach();
  return done;
}

}  // namespace velk
