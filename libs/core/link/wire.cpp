#include "core/link/wire.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk {

using json::Value;

Result<LinkRequest> parse_link_request(std::string_view line) {
  Result<Value> parsed = json::parse(line);
  if (!parsed) return fail(translate(fmt::format(msg("request: {}"), parsed.error())));
  LinkRequest request;
  const Value* command = parsed->find("command");
  if (command != nullptr && command->is_string()) request.command = command->as_string();
  const Value* params = parsed->find("params");
  request.params = params != nullptr ? *params : Value(json::Object{});
  return request;
}

std::string link_request_line(std::string_view command, const Value& params) {
  json::Object request;
  request.insert("command", Value(command));
  request.insert("params", params);
  return json::to_compact(Value(std::move(request))) + "\n";
}

std::string link_answer_line(const LinkAnswer& answer) {
  json::Object reply;
  if (answer) {
    reply.insert("ok", *answer);
  } else {
    reply.insert("error", Value(answer.error()));
  }
  return json::to_compact(Value(std::move(reply))) + "\n";
}

LinkAnswer read_link_answer(std::string_view line) {
  Result<Value> parsed = json::parse(line);
  if (!parsed) return fail(fmt::format(msg("window link: {}"), parsed.error()));
  if (const Value* error = parsed->find("error"); error != nullptr && error->is_string()) return fail(error->as_string());
  const Value* ok = parsed->find("ok");
  return ok != nullptr ? *ok : Value(nullptr);
}

}  // namespace velk
