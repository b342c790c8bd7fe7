#pragma once
// The one road of the assistant to the model providers: POST or GET with JSON answers, retries of
// the answers that ask for patience (408, 429, 5xx) with a doubling back-off that honours
// "retry-after", and one short error text for every other failure.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk::assistant {

using Headers = std::vector<std::pair<std::string, std::string>>;
using StopFlag = std::shared_ptr<std::atomic<bool>>;

struct ProviderRequest {
  std::string url;
  Headers headers;
  json::Value body;
};

// What the agent loop and the model listers see.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual Result<json::Value> post_json(const ProviderRequest& request) = 0;
  virtual Result<json::Value> get_json(const std::string& url, const Headers& headers) = 0;
};

// One HTTP exchange, without retries.
struct HttpCall {
  bool post = false;
  std::string url;
  Headers headers;
  std::string body;  // JSON text, sent as application/json (post only)
};

struct HttpAnswer {
  long status = 0;
  std::optional<std::string> retry_after;  // the header's value as received
  std::string body;                        // at most 10 MiB, valid UTF-8
};

inline constexpr std::size_t max_answer_bytes = 10 * 1024 * 1024;

// The HTTP client. An error is the whole text to report ("network: …", "stopped by the user", a
// refused address). Safe to use from several threads at once.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // `stop`, when given, cancels the exchange once it is set.
  virtual Result<HttpAnswer> send(const HttpCall& call, const std::atomic<bool>* stop) = 0;
};

// The waits between retries; tests count them instead of sleeping.
class RetryClock {
 public:
  virtual ~RetryClock() = default;
  // Sleeps; may return early once `stop` (when given) is set.
  virtual void sleep(std::chrono::seconds wait, const std::atomic<bool>* stop) = 0;
};
std::shared_ptr<RetryClock> system_retry_clock();

// The wait a "retry-after" value asks for: a decimal whole number of seconds, optional "+", white
// space around it; nothing for anything else (an HTTP date, a fraction, control characters).
std::optional<std::uint64_t> parse_retry_after(std::string_view value);

// The error text of a provider answer that is not accepted.
std::string provider_error_text(long status, std::string_view body);

// One operation with its retries, at most 5 attempts.
Result<json::Value> send_with_retries(HttpClient& client, RetryClock& clock, const HttpCall& call,
                                      const std::atomic<bool>* stop);

// The transport of the model-list thread: runs on the calling thread.
class DirectTransport : public Transport {
 public:
  DirectTransport(std::shared_ptr<HttpClient> client, std::shared_ptr<RetryClock> clock)
      : client_(std::move(client)), clock_(std::move(clock)) {}
  Result<json::Value> post_json(const ProviderRequest& request) override;
  Result<json::Value> get_json(const std::string& url, const Headers& headers) override;

 private:
  std::shared_ptr<HttpClient> client_;
  std::shared_ptr<RetryClock> clock_;
};

// The chat turn's transport: each post runs on a worker thread of its own while the caller waits
// in slices of 100 ms and gives up at once when the stop flag is set (the request is cancelled).
class StoppableTransport : public Transport {
 public:
  StoppableTransport(std::shared_ptr<HttpClient> client, std::shared_ptr<RetryClock> clock, StopFlag stop)
      : client_(std::move(client)), clock_(std::move(clock)), stop_(std::move(stop)) {}
  Result<json::Value> post_json(const ProviderRequest& request) override;
  Result<json::Value> get_json(const std::string& url, const Headers& headers) override;

 private:
  std::shared_ptr<HttpClient> client_;
  std::shared_ptr<RetryClock> clock_;
  StopFlag stop_;
};

// A new libcurl agent behind a transport on the calling thread (the model-list thread).
std::unique_ptr<Transport> new_http_agent();
// A new libcurl agent bound to a chat turn's stop flag.
std::shared_ptr<Transport> new_shared_http_agent(StopFlag stop);

}  // namespace velk::assistant
