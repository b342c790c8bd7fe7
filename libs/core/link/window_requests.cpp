/*
 * Passes a request to the window's thread through a channel and waits for the answer on a second
 * channel made for that request. The ReplySender travelling with the request closes the answer
 * channel once it has sent or is destroyed, so a dropped request ends the wait early.
 */
#include "core/link/window_requests.h"

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

// Closes the channel it held before taking the new one, so that whoever waits on the old one is
// released. The self-check keeps an object from closing its own channel.
ReplySender& ReplySender::operator=(ReplySender&& other) noexcept {
  if (this != &other) {
    if (channel_) channel_->close();
    channel_ = std::move(other.channel_);
  }
  return *this;
}

ReplySender::~ReplySender() {
  if (channel_) channel_->close();
}

// Works once: the reset makes a second call return false and leaves the destructor nothing to
// close.
bool ReplySender::send(LinkAnswer answer) {
  if (!channel_) return false;
  const bool sent = channel_->send(std::move(answer));
  channel_->close();
  channel_.reset();
  return sent;
}

std::optional<LinkAnswer> forward_link_request(const RequestSender& sender, const RedrawHandle& redraw,
                                               std::string_view command, json::Value params,
                                               std::chrono::milliseconds wait, json::KeyOrder params_order) {
  auto answers = std::make_shared<Channel<LinkAnswer>>();
  WindowRequest request{ReplySender(answers), std::string(command), std::move(params),
                        std::chrono::steady_clock::now() + wait, std::move(params_order)};
  // An empty result means the request was never queued; a time-out is returned as a failed answer
  // instead.
  if (!sender || !sender->send(std::move(request))) return std::nullopt;
  if (redraw) redraw();
  std::optional<LinkAnswer> answer = answers->receive(wait);
  // A later answer from the window finds the channel closed and is dropped.
  answers->close();
  if (!answer) return fail(translate(msg("the window did not answer within a minute (is a dialog open?)")));
  return answer;
}

LinkAnswer InProcessLink::call(std::string_view command, const json::Value& params, const json::KeyOrder& params_order) {
  return call_window_in_process(*this, command, params, params_order);
}

LinkAnswer call_window_in_process(const InProcessLink& link, std::string_view command, const json::Value& params,
                                  const json::KeyOrder& params_order) {
  std::optional<LinkAnswer> answer =
      forward_link_request(link.sender_, link.redraw_, command, params, link.wait_, params_order);
  if (!answer) return fail(msg("window link: the window is closed"));
  return std::move(*answer);
}

}  // namespace velk
