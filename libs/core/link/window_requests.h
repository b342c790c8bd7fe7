#pragma once
// How a request reaches the window's interface thread: an item on the window's request channel
// with a one-answer channel back, and the wait of at most a minute for that answer.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "core/link/window_link.h"
#include "core/link/wire.h"
#include "core/util/channel.h"

namespace velk {

inline constexpr std::chrono::milliseconds link_answer_wait{60'000};

// The sending end of one request's answer. Dropped unanswered, it tells the waiting side at once.
class ReplySender {
 public:
  explicit ReplySender(std::shared_ptr<Channel<LinkAnswer>> channel) : channel_(std::move(channel)) {}
  ReplySender(ReplySender&&) noexcept = default;
  ReplySender& operator=(ReplySender&& other) noexcept;
  ReplySender(const ReplySender&) = delete;
  ReplySender& operator=(const ReplySender&) = delete;
  ~ReplySender();

  // False when the requester has given up; the answer is dropped then.
  bool send(LinkAnswer answer);

 private:
  std::shared_ptr<Channel<LinkAnswer>> channel_;
};

struct WindowRequest {
  ReplySender reply;
  std::string command;
  json::Value params;
  std::chrono::steady_clock::time_point deadline;
  json::KeyOrder params_order;  // the keys of `params` as the caller wrote them
};

// The window keeps the receiving end and closes the channel when it goes; every producer holds
// a clone of the pointer.
using RequestChannel = Channel<WindowRequest>;
using RequestSender = std::shared_ptr<RequestChannel>;
// Asks the window, from any thread, for its next frame soon.
using RedrawHandle = std::function<void()>;

// The window's answer, or the time-out text; nothing when the window is gone. Never call it on
// the interface thread: it would wait for itself.
std::optional<LinkAnswer> forward_link_request(const RequestSender& sender, const RedrawHandle& redraw,
                                               std::string_view command, json::Value params,
                                               std::chrono::milliseconds wait = link_answer_wait,
                                               json::KeyOrder params_order = {});

// The chat's link to its own window, without a socket.
class InProcessLink : public WindowLink {
 public:
  InProcessLink(RequestSender sender, RedrawHandle redraw, std::chrono::milliseconds wait = link_answer_wait)
      : sender_(std::move(sender)), redraw_(std::move(redraw)), wait_(wait) {}
  using WindowLink::call;
  LinkAnswer call(std::string_view command, const json::Value& params, const json::KeyOrder& params_order) override;

 private:
  friend LinkAnswer call_window_in_process(const InProcessLink&, std::string_view, const json::Value&,
                                           const json::KeyOrder&);
  RequestSender sender_;
  RedrawHandle redraw_;
  std::chrono::milliseconds wait_;
};

// "window link: the window is closed" when the window is gone.
LinkAnswer call_window_in_process(const InProcessLink& link, std::string_view command, const json::Value& params,
                                  const json::KeyOrder& params_order = {});

}  // namespace velk
