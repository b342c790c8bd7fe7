/*
 * Performs HTTP calls through libcurl and turns each outcome into an answer or an error text for
 * the user. Every send checks the address first, then sets up its own handle and an Exchange
 * record that the callbacks fill while curl_easy_perform runs. Afterwards the record tells why a
 * transfer ended, where curl's code alone would not. The factories at the end pair this client
 * with the system's retry clock, with or without a stop flag.
 */
#include "assistant/http_agent.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <mutex>

#include "assistant/texts.h"
#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk::assistant {
namespace {

// Fifteen minutes for the whole transfer, from connecting to the last byte.
constexpr long call_timeout_seconds = 900;

struct Exchange {
  std::string body;
  std::optional<std::string> retry_after;
  // Set by on_body, because curl reports a refused chunk only as a general write error.
  bool too_large = false;
  const std::atomic<bool>* stop = nullptr;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so the body never grows past the limit. Returning less than n makes
  // curl abort the transfer.
  if (ex.body.size() + n > max_answer_bytes) {
    ex.too_large = true;
    return 0;
  }
  ex.body.append(data, n);
  return n;
}

// Header names ignore case. Only ASCII letters are folded, whatever the locale.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  // Every answer (an interim 100 too) starts with its status line; only the last one's headers count.
  if (line.starts_with("HTTP/")) ex.retry_after.reset();
  const auto colon = line.find(':');
  if (colon != std::string_view::npos && iequals(line.substr(0, colon), "retry-after")) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.remove_suffix(1);
    // Only the line end is cut off: "Retry-After: 5" gives " 5" with its leading space.
    ex.retry_after = std::string(value);
  }
  return n;
}

// Any value but 0 aborts the transfer. Curl also calls this while no data arrives, so a stop takes
// effect during a long wait for the model.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& ex = *static_cast<Exchange*>(user);
  return ex.stop && ex.stop->load() ? 1 : 0;
}

bool loopback_host(std::string_view host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // 127.0.0.0/8 written as a dotted quad.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}

class CurlClient : public HttpClient {
 public:
  CurlClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  Result<HttpAnswer> send(const HttpCall& call, const std::atomic<bool>* stop) override {
    // Comes before anything is sent, since the headers may hold the key.
    if (!address_may_carry_key(call.url))
      return fail(fmt::format(msg("the address “{}” is refused: use https, or plain http only to this computer"),
                              first_chars(call.url, quoted_reply_chars)));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) return fail(fmt::format(msg("network: {}"), msg("the HTTP client could not be started")));
    curl_slist* list = nullptr;
    // curl_slist_append copies the text, so the temporary string may go at once.
    for (const auto& [name, value] : call.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (call.post) list = curl_slist_append(list, "content-type: application/json");
    // No "Expect: 100-continue" pause before large bodies.
    list = curl_slist_append(list, "expect:");
    // Curl doesn't copy the list, so this owner has to outlive the transfer.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> header_list(list, &curl_slist_free_all);

    Exchange ex;
    ex.stop = stop;
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = easy.get();
    curl_easy_setopt(c, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary answer. Following it would take the request to an
    // address that address_may_carry_key has not seen.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, call_timeout_seconds);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, header_list.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &ex);
    // Despite its name this turns progress on; with the default, on_progress would not be called
    // and a stop would go unnoticed.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ex);
    // A key in plain http goes straight to this computer, never through a proxy.
    if (call.url.starts_with("http:")) curl_easy_setopt(c, CURLOPT_PROXY, "");
    if (call.post) {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      // Curl keeps only the pointer, so call.body must stay unchanged until the transfer ends. The
      // size is given separately because the data is not measured here.
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, call.body.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
    } else {
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(c);
    // The specific causes come first: a stop and an oversized answer would otherwise appear as
    // curl's own error texts.
    if (code == CURLE_ABORTED_BY_CALLBACK && stop && stop->load()) return fail(stopped_by_user_text());
    if (ex.too_large) return fail(fmt::format(msg("network: {}"), msg("the answer is larger than 10 MiB")));
    if (code != CURLE_OK)
      return fail(fmt::format(msg("network: {}"), error[0] ? std::string(error) : std::string(curl_easy_strerror(code))));
    if (!is_valid_utf8(ex.body)) return fail(fmt::format(msg("network: {}"), msg("the answer is not valid UTF-8")));
    HttpAnswer answer;
    // Any HTTP status counts as an answer here, 429 or 500 included; the caller judges it.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.retry_after = std::move(ex.retry_after);
    answer.body = std::move(ex.body);
    return answer;
  }
};

}  // namespace

bool address_may_carry_key(std::string_view url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u) return false;
  const std::string text(url);
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  auto part = [&](CURLUPart which) -> std::string {
    char* p = nullptr;
    if (curl_url_get(u.get(), which, &p, 0) != CURLUE_OK || !p) return {};
    // The text belongs to curl, so it is copied before curl_free releases it.
    std::string s(p);
    curl_free(p);
    return s;
  };
  const std::string scheme = part(CURLUPART_SCHEME);
  if (scheme == "https") return true;
  return scheme == "http" && loopback_host(part(CURLUPART_HOST));
}

std::shared_ptr<HttpClient> new_curl_client() { return std::make_shared<CurlClient>(); }

std::unique_ptr<Transport> new_http_agent() {
  return std::make_unique<DirectTransport>(new_curl_client(), system_retry_clock());
}

std::shared_ptr<Transport> new_shared_http_agent(StopFlag stop) {
  return std::make_shared<StoppableTransport>(new_curl_client(), system_retry_clock(), std::move(stop));
}

}  // namespace velk::assistant
