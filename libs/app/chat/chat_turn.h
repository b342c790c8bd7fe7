#pragma once
// One assistant turn on a worker thread: the agent loop over the window link's in-process end,
// so that every tool call acts on the project open in the window, stoppable at every step; and the
// worker that loads a provider's model list.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/chat/chat_events.h"
#include "app/chat/chat_settings.h"
#include "assistant/transport.h"
#include "core/link/window_requests.h"
#include "mcp/session.h"

namespace velk {

// Everything a turn is given; the worker owns it. Shared with the interface thread: the channel,
// the stop flag and the redraw.
struct TurnRequest {
  RequestSender link;  // the window's link-request channel
  RedrawHandle redraw;
  std::shared_ptr<ChatEventChannel> events;
  AgentSettings settings;
  std::string system;
  std::vector<assistant::Message> history;  // ends with the new user message
  assistant::StopFlag stop;
};

struct ModelListRequest {
  std::shared_ptr<ChatEventChannel> events;
  AgentSettings settings;
  RedrawHandle redraw;
};

// The MCP server's tools without the five that open another project or change the link.
std::vector<assistant::ToolDef> chat_tool_list();

// The turn thread's body: every result travels as events, `TurnFinished` last.
void run_chat_turn(TurnRequest request);
// The model-list thread's body: one `ModelList`.
void fetch_model_list(ModelListRequest request);

// One tool call through the turn's linked session: the result's texts and pictures, or an error
// text for the model to read.
Result<std::vector<assistant::Part>> run_chat_tool(McpSession& session, std::string_view name, const json::Value& args);
// A text or image content item as a part; nothing for anything else.
std::optional<assistant::Part> content_item_to_part(const json::Value& item);
// Sends (or drops, once the receiving end is gone) and asks for a redraw either way.
void send_chat_event(ChatEventChannel& channel, const RedrawHandle& redraw, ChatEvent event);

// A redraw that workers may call after the window has gone: closing it makes later calls do nothing.
class RedrawGate {
 public:
  explicit RedrawGate(std::function<void()> wake) : wake_(std::move(wake)) {}
  void redraw();
  void close();

 private:
  std::mutex mutex_;
  std::function<void()> wake_;
  bool open_ = true;
};
RedrawHandle gated_redraw(const std::shared_ptr<RedrawGate>& gate);

// A worker thread that is waited for a bounded time: a thread still running then is left to end by
// itself (it owns copies of everything and its events are dropped).
class ChatWorker {
 public:
  ChatWorker() = default;
  explicit ChatWorker(std::function<void()> body);
  ChatWorker(ChatWorker&&) noexcept = default;
  ChatWorker& operator=(ChatWorker&& other) noexcept;
  ChatWorker(const ChatWorker&) = delete;
  ChatWorker& operator=(const ChatWorker&) = delete;
  ~ChatWorker();

  bool running() const;
  // True when the thread ended within the limit (and was joined).
  bool finish(std::chrono::milliseconds limit);

 private:
  struct Done {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  std::shared_ptr<Done> done_;
  std::thread thread_;
};

}  // namespace velk
