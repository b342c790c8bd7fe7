#include "core/link/wire.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/key_order.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk {

using json::Value;

Result<LinkRequest> parse_link_request(std::string_view line) {
  Result<Value> parsed = json::parse(line);
  if (!parsed) return fail(translate(fmt::format(msg("request: {}"), parsed.error())));
  LinkRequest request;
  request.params = Value(json::Object{});
  if (!parsed->is_object()) return request;
  json::Object& message = parsed->as_object();
  const Value* command = message.find("command");
  if (command != nullptr && command->is_string()) request.command = command->as_string();
  // Taken out of the parsed line, not copied: a large request is then held once.
  if (Value* params = message.find("params"); params != nullptr) request.params = std::move(*params);
  request.params_order = json::key_order(line, {"params"});
  return request;
}

std::string link_request_line(std::string_view command, const Value& params, const json::KeyOrder& params_order) {
  // The keys in byte order, as a compact object writes them; the params are written straight into
  // the line, not copied into it.
  json::CompactWriter w;
  w.begin_object();
  w.key("command");
  w.string(command);
  w.key("params");
  json::write_in_order(w, params, params_order);
  w.end_object();
  std::string line = w.take();
  line += '\n';
  return line;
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
  if (!parsed->is_object()) return Value(nullptr);
  Value* ok = parsed->as_object().find("ok");
  return ok != nullptr ? std::move(*ok) : Value(nullptr);
}

}  // namespace velk
