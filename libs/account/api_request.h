#pragma once
// The one way to the account and document server: a blocking HTTPS exchange that carries the
// login's bearer token and gives a JSON value or a message ready to show.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "account/stored_login.h"
#include "core/json/value.h"

namespace velk {

struct ApiError {
  std::string message;       // translated
  std::uint16_t status = 0;  // 0: no answer came
  bool operator==(const ApiError&) const = default;
};

template <class T>
using ApiResult = std::expected<T, ApiError>;

// An answer as it came: its status, and its body unless it was longer than the answer limit.
struct ApiAnswer {
  std::uint16_t status = 0;
  std::optional<std::string> body;
};

inline constexpr std::size_t answer_limit = 256u << 20;

// One exchange with `login.server` (trimmed, no "/" at its end) followed by `path`. GET sends no
// body; PUT sends `body` (or "{}") as JSON; any other method is a POST with the body as for PUT.
// `timeout_seconds` bounds the whole exchange; a server reached that did not finish its answer in
// that time gives "the server did not finish its answer in time ({} s)", any other failure
// without an answer "the server is not reachable: …". The header `authorization` carries the
// token, and is left out when the token is empty. Redirects are not followed, and an address that
// is not https:// (or http:// to this computer) is refused before anything is sent.
ApiResult<ApiAnswer> api_exchange(const Login& login, std::string_view method, std::string_view path,
                                  const std::optional<json::Value>& body, long timeout_seconds);

// The exchange read as JSON: a body that is empty, too long or not JSON reads as null. An answer
// of status 400 or above gives its string "error" (else "server error"), translated, with the status.
ApiResult<json::Value> api_request(const Login& login, std::string_view method, std::string_view path,
                                   const std::optional<json::Value>& body, long timeout_seconds);

// The account window's requests: 30 seconds each.
ApiResult<json::Value> api_call(const Login& login, std::string_view method, std::string_view path,
                                const std::optional<json::Value>& body);

// The error of an answer whose status is 400 or above, none below.
std::optional<ApiError> answer_error(const ApiAnswer& answer);

}  // namespace velk
