#include "mcp/server.h"

#include <istream>
#include <ostream>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/utf8.h"
#include "mcp/agent_texts.h"
#include "mcp/tool_list.h"

namespace velk {

namespace {

using json::Value;

std::string reply_text(Value id, std::string_view member, Value payload) {
  json::Object reply;
  reply.insert("jsonrpc", Value("2.0"));
  reply.insert("id", std::move(id));
  reply.insert(std::string(member), std::move(payload));
  return json::to_compact(Value(std::move(reply)));
}

std::string error_reply(Value id, int code, std::string message) {
  json::Object error;
  error.insert("code", Value(code));
  error.insert("message", Value(std::move(message)));
  return reply_text(std::move(id), "error", Value(std::move(error)));
}

// The list never changes while the process runs, so its text is made once.
const Value& tool_list_result() {
  static const Value result = Value(json::Object::from_unsorted({{"tools", mcp_tool_list()}}));
  return result;
}

Value tool_call_result(McpSession& session, const Value& params) {
  const Value* name = params.find("name");
  const Value* arguments = params.find("arguments");
  ToolResult outcome = mcp_call_tool(session, name != nullptr && name->is_string() ? name->as_string() : "",
                                     arguments != nullptr ? *arguments : Value(json::Object{}));
  json::Object result;
  if (outcome) {
    result.insert("content", Value(std::move(*outcome)));
  } else {
    result.insert("content", Value(text_content(translate(outcome.error()))));
    result.insert("isError", Value(true));
  }
  return Value(std::move(result));
}

bool is_blank(std::string_view line) { return trim_white_space(line).empty(); }

}  // namespace

Value initialize_result(const Value& params) {
  const Value* asked = params.find("protocolVersion");
  json::Object server;
  server.insert("name", Value("velk"));
  server.insert("version", Value(velk_version));
  json::Object result;
  result.insert("capabilities", Value(json::Object::from_unsorted({{"tools", Value(json::Object{})}})));
  result.insert("instructions", Value(mcp_instructions()));
  result.insert("protocolVersion", asked != nullptr && asked->is_string() ? *asked : Value(mcp_protocol_version));
  result.insert("serverInfo", Value(std::move(server)));
  return Value(std::move(result));
}

std::optional<std::string> serve_line(McpSession& session, std::string_view line) {
  // A bad byte gets an answer instead of ending the server: the session's unsaved project lives on.
  if (!is_valid_utf8(line)) return error_reply(nullptr, -32700, std::string(msg("the line is not valid UTF-8")));
  if (is_blank(line)) return std::nullopt;
  Result<Value> parsed = json::parse(line);
  if (!parsed) return error_reply(nullptr, -32700, parsed.error());
  const Value& message = *parsed;
  const Value* id = message.find("id");
  if (id == nullptr) return std::nullopt;
  const Value* method_value = message.find("method");
  const std::string method = method_value != nullptr && method_value->is_string() ? method_value->as_string() : "";
  const Value* params_value = message.find("params");
  const Value params = params_value != nullptr ? *params_value : Value(json::Object{});
  if (method == "initialize") return reply_text(*id, "result", initialize_result(params));
  if (method == "ping") return reply_text(*id, "result", Value(json::Object{}));
  if (method == "tools/list") return reply_text(*id, "result", tool_list_result());
  if (method == "tools/call") return reply_text(*id, "result", tool_call_result(session, params));
  return error_reply(*id, -32601, fmt::format(msg("unknown method {}"), method));
}

void mcp_serve(std::istream& in, std::ostream& out) {
  McpSession session = new_session();
  std::streambuf* source = in.rdbuf();
  if (source == nullptr) return;
  std::string line;
  while (true) {
    line.clear();
    bool too_long = false;
    bool any = false;
    int c = 0;
    while ((c = source->sbumpc()) != std::char_traits<char>::eof()) {
      any = true;
      if (c == '\n') break;
      if (line.size() < max_mcp_line_bytes) {
        line.push_back(static_cast<char>(c));
      } else {
        too_long = true;
      }
    }
    if (!any) return;
    std::optional<std::string> reply;
    if (too_long) {
      reply = error_reply(nullptr, -32700, fmt::format(msg("the line is longer than {} MiB"), max_mcp_line_bytes >> 20));
    } else {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      reply = serve_line(session, line);
    }
    if (reply) {
      out << *reply << '\n';
      out.flush();
      if (!out) return;
    }
    if (c == std::char_traits<char>::eof()) return;
  }
}

}  // namespace velk
