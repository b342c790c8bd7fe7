#pragma once
// The link's lines: a request {"command", "params"} and an answer {"ok"} or {"error"}, each
// compact JSON followed by "\n".
#include <string>
#include <string_view>

#include "core/json/key_order.h"
#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

// A window's answer: a JSON value or an error text (the same as a design command's reply).
using LinkAnswer = Result<json::Value>;

struct LinkRequest {
  std::string command;  // empty when missing or not a text
  json::Value params;   // {} when missing
  json::KeyOrder params_order;  // the keys of `params` in the order the line wrote them
};

// A request line as the window reads it; a line that is not JSON fails with "request: {}",
// translated.
Result<LinkRequest> parse_link_request(std::string_view line);

// The params' keys in `params_order` first, so that the window's log line shows the caller's order.
std::string link_request_line(std::string_view command, const json::Value& params, const json::KeyOrder& params_order = {});
std::string link_answer_line(const LinkAnswer& answer);

// An answer line as the client reads it: "error" when it is a text, else "ok" (null when
// missing). A line that is not JSON fails with "window link: {}".
LinkAnswer read_link_answer(std::string_view line);

}  // namespace velk
