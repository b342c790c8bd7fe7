/*
 * Sends one provider request, waits and repeats it while the answer's status allows, and turns the
 * final answer into parsed JSON or an error text. Both transports go through the same retry loop
 * and differ in the thread it runs on and in whether a stop flag reaches it. The stoppable post
 * hands its outcome from a detached worker to the waiting caller through a shared channel, so
 * either side may finish first.
 */
#include "assistant/transport.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <thread>

#include "assistant/texts.h"
#include "core/i18n/message.h"
#include "core/json/json.h"
#include "core/util/channel.h"

namespace velk::assistant {
namespace {

constexpr unsigned max_retries = 4;
constexpr std::uint64_t max_wait_seconds = 60;

class SystemRetryClock : public RetryClock {
 public:
  void sleep(std::chrono::seconds wait, const std::atomic<bool>* stop) override {
    // In slices, so an abandoned worker notices a stop and ends its retries early.
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
      if (stop && stop->load()) return;
      // The last slice is cut to the time that remains, so the sleep does not overshoot by up to
      // 100 ms.
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          std::chrono::milliseconds(100), end - std::chrono::steady_clock::now()));
    }
  }
};

// Other statuses outside 2xx, such as 302 or 400, are final and reported at once.
bool retryable(long status) { return status == 408 || status == 429 || status >= 500; }

HttpCall post_call(const ProviderRequest& request) {
  return HttpCall{true, request.url, request.headers, json::compact_text(request.body)};
}

}  // namespace

std::shared_ptr<RetryClock> system_retry_clock() { return std::make_shared<SystemRetryClock>(); }

std::optional<std::uint64_t> parse_retry_after(std::string_view value) {
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (!(u == '\t' || (u >= 32 && u <= 126))) return std::nullopt;
  }
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // Trims both ends: " +7\t" becomes "+7" here, and the sign goes next because from_chars accepts
  // no plus.
  value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
  if (value.starts_with('+')) value.remove_prefix(1);
  if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // All characters are digits by now, so this catches a number too large for 64 bits.
  if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return n;
}

std::string provider_error_text(long status, std::string_view body) {
  // A body that is not JSON becomes a null value, finds no message below and is quoted as it came.
  json::Value value = json::parse(body).value_or(json::Value());
  // Some errors come wrapped in an array; its first element is copied out before the array is
  // overwritten.
  if (value.is_array()) value = value.as_array().empty() ? json::Value() : json::Value(value.as_array().front());
  auto string_at = [](const json::Value* v) -> const std::string* {
    return v && v->is_string() ? &v->as_string() : nullptr;
  };
  const json::Value* error = value.find("error");
  const std::string* message = string_at(error ? error->find("message") : nullptr);
  if (!message) message = string_at(value.find("message"));
  if (!message) message = string_at(error);
  const std::string text = message ? *message : first_chars(body, quoted_reply_chars);
  if (status == 401 || status == 403) return fmt::format(msg("check the API key (HTTP {}: {})"), status, text);
  if (status == 404) return fmt::format(msg("check the model name (HTTP {}: {})"), status, text);
  return fmt::format(msg("HTTP {}: {}"), status, text);
}

Result<json::Value> send_with_retries(HttpClient& client, RetryClock& clock, const HttpCall& call,
                                      const std::atomic<bool>* stop) {
  unsigned retries = 0;
  std::uint64_t backoff = 2;
  for (;;) {
    // Checked before every attempt, so a sleep cut short by the stop is not followed by another
    // request.
    if (stop && stop->load()) return fail(stopped_by_user_text());
    HttpAnswer answer = VELK_TRY(client.send(call, stop));
    if (answer.status >= 200 && answer.status <= 299) {
      auto value = json::parse(answer.body);
      if (!value) return fail(fmt::format(msg("reply: {}"), value.error()));
      return std::move(*value);
    }
    // The count is of repeats: after four of them the fifth answer is reported, whatever its
    // status.
    if (!retryable(answer.status) || retries >= max_retries) return fail(provider_error_text(answer.status, answer.body));
    const std::optional<std::uint64_t> asked = answer.retry_after ? parse_retry_after(*answer.retry_after) : std::nullopt;
    // A usable "retry-after" replaces the back-off even when shorter; 120 is cut to 60, and 0
    // repeats at once.
    const std::uint64_t wait = std::min(asked.value_or(backoff), max_wait_seconds);
    clock.sleep(std::chrono::seconds(wait), stop);
    // Doubles also when "retry-after" set the wait; the cap keeps the product within 64 bits.
    backoff = std::min<std::uint64_t>(backoff * 2, std::uint64_t{1} << 62);
    ++retries;
  }
}

Result<json::Value> DirectTransport::post_json(const ProviderRequest& request) {
  return send_with_retries(*client_, *clock_, post_call(request), nullptr);
}

Result<json::Value> DirectTransport::get_json(const std::string& url, const Headers& headers) {
  return send_with_retries(*client_, *clock_, HttpCall{false, url, headers, {}}, nullptr);
}

Result<json::Value> StoppableTransport::post_json(const ProviderRequest& request) {
  using Outcome = Result<json::Value>;
  auto channel = std::make_shared<Channel<Outcome>>();
  try {
    // The worker owns copies of everything it uses, since after a stop it can outlive this call,
    // the request and the transport.
    std::thread([client = client_, clock = clock_, stop = stop_, call = post_call(request), channel] {
      // An exception leaving the thread function would end the process; swallowed here, it leaves
      // the channel closed and empty, which the caller reports.
      try {
        channel->send(send_with_retries(*client, *clock, call, stop.get()));
      } catch (...) {
      }
      channel->close();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: post here, still cancelled by the stop flag.
    return send_with_retries(*client_, *clock_, post_call(request), stop_.get());
  }
  for (;;) {
    if (auto outcome = channel->receive(std::chrono::milliseconds(100))) return std::move(*outcome);
    if (channel->is_closed()) {
      // The outcome may have been sent between the timed-out receive and the closed check, so look
      // once more before calling it lost.
      if (auto outcome = channel->try_receive()) return std::move(*outcome);
      return fail(std::string(msg("network: the request thread ended")));
    }
    if (stop_->load()) return fail(stopped_by_user_text());
  }
}

Result<json::Value> StoppableTransport::get_json(const std::string& url, const Headers& headers) {
  return send_with_retries(*client_, *clock_, HttpCall{false, url, headers, {}}, stop_.get());
}

}  // namespace velk::assistant
