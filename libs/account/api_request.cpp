/*
 * Sends one blocking HTTP request through libcurl and turns the outcome into a status with a body,
 * a JSON value or a translated message. Control runs from api_call through api_request to
 * api_exchange, which checks the address and the token before it touches libcurl. Back in
 * api_request, answer_error takes out statuses of 400 and above, and what remains is parsed as
 * JSON. Each exchange owns its handle, header list and buffers, and all of them must live until
 * the transfer has ended.
 */
#include "account/api_request.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "account/server_address.h"
#include "core/util/utf8.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/json.h"

namespace velk {

namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Worker threads may make the first request at the same moment; call_once holds the others back
// until the global set-up is done.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Received {
  std::string body;
  bool too_long = false;
};

// libcurl calls this for each piece of the body. Returning less than it was given makes the
// transfer fail with CURLE_WRITE_ERROR, and too_long tells that case from other failures. A body
// of exactly 268435456 bytes (256 << 20) still passes; one byte more ends it.
size_t receive(char* data, size_t size, size_t count, void* user) {
  auto* got = static_cast<Received*>(user);
  const size_t n = size * count;
  if (got->body.size() + n > answer_limit) {
    got->too_long = true;
    return 0;  // ends the transfer
  }
  got->body.append(data, n);
  return n;
}

ApiError unreachable() {
  return ApiError{translate(msg("the server is not reachable: check the internet connection")), 0};
}

// A header line is made of the token: a line break in it would add headers of its own.
bool fits_header(std::string_view token) {
  for (char c : token)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace

ApiResult<ApiAnswer> api_exchange(const Login& login, std::string_view method, std::string_view path,
                                  const std::optional<json::Value>& body, long timeout_seconds) {
  const std::string address = base_address(login.server) + std::string(path);
  // The check sees the full address, path included, and comes before the handle exists, so a
  // refused address causes no traffic.
  if (auto safe = check_server_address(address); !safe) return std::unexpected(ApiError{translate(safe.error()), 0});
  if (!fits_header(login.token)) return std::unexpected(ApiError{translate(msg("the stored login is damaged: log in again")), 0});

  init_curl_once();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return std::unexpected(unreachable());
  CURL* c = curl.get();
  Received got;
  // CURLOPT_POSTFIELDS keeps a pointer and copies nothing, so this string is declared out here to
  // outlive the branch that fills it.
  std::string sent;
  std::unique_ptr<curl_slist, HeaderListDeleter> headers;
  // curl_slist_append returns the head of the list, so ownership is released to it and taken back;
  // the first call starts from null and creates the list.
  auto add_header = [&](const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); };
  // Nobody logged in: no credential of any form leaves the computer.
  if (!login.token.empty()) add_header("authorization: Bearer " + login.token);

  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // the token goes to the named server only
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_seconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &got);
  if (method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    sent = body ? json::compact_text(*body) : std::string("{}");
    add_header("content-type: application/json");
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, sent.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.size()));
    // The POST options above stay in force; only the method word of the request changes.
    if (method == "PUT") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT");
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode done = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A server that was reached but did not finish within the limit (one that trickles its answer)
  // is not an unreachable one: the user waited for it.
  curl_off_t connected = 0;
  // The connect time stays 0 while no connection has come up, so a timeout during connecting falls
  // through to the unreachable message.
  if (done == CURLE_OPERATION_TIMEDOUT && curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK &&
      connected > 0)
    return std::unexpected(ApiError{
        translate(fmt::format(msg("the server did not finish its answer in time ({} s)"), timeout_seconds)), 0});
  // An answer cut off at the limit is still an answer; any other failure means none came.
  if (done != CURLE_OK && !(done == CURLE_WRITE_ERROR && got.too_long && status > 0)) return std::unexpected(unreachable());
  // Keeps the cast to 16 bits below from losing digits, and keeps status 0 for "no answer".
  if (status <= 0 || status > 0xFFFF) return std::unexpected(unreachable());
  ApiAnswer answer{static_cast<std::uint16_t>(status), std::nullopt};
  if (!got.too_long) answer.body = std::move(got.body);
  return answer;
}

std::optional<ApiError> answer_error(const ApiAnswer& answer) {
  // A redirect such as 302 is not an error here: its body is handed on like that of a 200.
  if (answer.status < 400) return std::nullopt;
  // Stays in place when the body is absent, is not JSON, or has an "error" that is not a string,
  // as in {"error":5}.
  std::string message(msg("server error"));
  if (answer.body) {
    if (auto value = json::parse(*answer.body)) {
      // The server's own words reach a terminal: they may not drive it.
      if (const json::Value* error = value->find("error"); error && error->is_string())
        message = control_escaped(error->as_string());
    }
  }
  return ApiError{translate(message), answer.status};
}

ApiResult<json::Value> api_request(const Login& login, std::string_view method, std::string_view path,
                                   const std::optional<json::Value>& body, long timeout_seconds) {
  auto answer = api_exchange(login, method, path, body, timeout_seconds);
  if (!answer) return std::unexpected(std::move(answer).error());
  if (auto error = answer_error(*answer)) return std::unexpected(std::move(*error));
  // A body dropped for its length reads as null, just like one that fails to parse below.
  if (!answer->body) return json::Value();
  auto value = json::parse(*answer->body);
  return value ? std::move(*value) : json::Value();
}

ApiResult<json::Value> api_call(const Login& login, std::string_view method, std::string_view path,
                                const std::optional<json::Value>& body) {
  return api_request(login, method, path, body, 30);
}

}  // namespace velk
