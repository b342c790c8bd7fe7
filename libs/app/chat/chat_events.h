#pragma once
// What the chat's workers report to the interface thread: the steps of a turn as they happen and
// its end, and the answer of a model-list request.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "assistant/conversation.h"
#include "core/json/value.h"
#include "core/util/channel.h"
#include "core/util/result.h"

namespace velk {

struct ChatEvent {
  struct ReplyText {
    std::string text;
  };
  // A `ToolCallDone` answers the latest `ToolCallStarted`; a call skipped while stopping has only
  // its `ToolCallDone`.
  struct ToolCallStarted {
    std::string name;
    json::Value args;
  };
  struct ToolCallDone {
    bool failed = false;
    std::string name;
    std::string text;  // the result's texts joined with line feeds
  };
  struct StepUsage {
    assistant::Usage usage;
  };
  // The last event of a turn: the history as the loop left it, and success or the error text.
  struct TurnFinished {
    std::vector<assistant::Message> history;
    Status outcome;
  };
  struct ModelList {
    Result<std::vector<std::string>> models;
  };
  std::variant<ReplyText, ToolCallStarted, ToolCallDone, StepUsage, TurnFinished, ModelList> value;
};

using ChatEventChannel = Channel<ChatEvent>;

// The interface thread's end of one worker's channel: dropping it closes the channel, so that the
// worker's later events are discarded and never reach a newer turn.
class ChatEventReceiver {
 public:
  ChatEventReceiver() : channel_(std::make_shared<ChatEventChannel>()) {}
  ChatEventReceiver(ChatEventReceiver&& other) noexcept : channel_(std::move(other.channel_)) {}
  ChatEventReceiver& operator=(ChatEventReceiver&& other) noexcept {
    if (this != &other) {
      if (channel_) channel_->close();
      channel_ = std::move(other.channel_);
    }
    return *this;
  }
  ChatEventReceiver(const ChatEventReceiver&) = delete;
  ChatEventReceiver& operator=(const ChatEventReceiver&) = delete;
  ~ChatEventReceiver() {
    if (channel_) channel_->close();
  }
  // The sending end, for the worker.
  std::shared_ptr<ChatEventChannel> sender() const { return channel_; }
  std::optional<ChatEvent> take() { return channel_ ? channel_->try_receive() : std::nullopt; }

 private:
  std::shared_ptr<ChatEventChannel> channel_;
};

}  // namespace velk
