#include "mcp/server.h"

#include <chrono>
#include <istream>
#include <optional>
#include <utility>
#include <ostream>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/key_order.h"
#include "core/json/text_members.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/utf8.h"
#include "mcp/agent_texts.h"
#include "mcp/call_worker.h"
#include "mcp/run_folder.h"
#include "mcp/tool_list.h"

namespace velk {

namespace {

using json::Value;

// Where a member's value stands in a line: its first byte and its length.
using TextSpan = std::pair<std::size_t, std::size_t>;

// The reply with its keys in byte order; `id` is JSON text.
std::string reply_text(std::string_view id, std::string_view member, const Value& payload) {
  const std::string body = json::to_compact(payload);
  if (member == "error") return fmt::format(R"({{"error":{},"id":{},"jsonrpc":"2.0"}})", body, id);
  return fmt::format(R"({{"id":{},"jsonrpc":"2.0","{}":{}}})", id, member, body);
}

std::string error_reply(std::string_view id, int code, std::string message) {
  json::Object error;
  error.insert("code", Value(code));
  error.insert("message", Value(std::move(message)));
  return reply_text(id, "error", Value(std::move(error)));
}

// The end of the JSON value that starts at `at` in a text known to be valid JSON.
std::size_t value_end(std::string_view text, std::size_t at) {
  std::size_t depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      if (depth == 0) return i + 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      return i;
    }
  }
  return text.size();
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  return at;
}

// The text of the object's one member "id" as it stands in the line; none when the key is written
// more than once or with escapes (the reader's value then stands).
std::optional<std::string_view> raw_id(std::string_view line) {
  std::size_t at = skip_blanks(line, 0);
  if (at >= line.size() || line[at] != '{') return std::nullopt;
  std::optional<std::string_view> found;
  int seen = 0;
  for (at = skip_blanks(line, at + 1); at < line.size() && line[at] == '"';) {
    const std::size_t key_end = value_end(line, at);
    const std::string_view key = line.substr(at, key_end - at);
    const std::size_t start = skip_blanks(line, skip_blanks(line, key_end) + 1);
    const std::size_t end = value_end(line, start);
    if (key.find('\\') != std::string_view::npos) return std::nullopt;
    if (key == "\"id\"") {
      ++seen;
      found = line.substr(start, end - start);
    }
    at = skip_blanks(line, end);
    if (at < line.size() && line[at] == ',') at = skip_blanks(line, at + 1);
  }
  return seen == 1 ? found : std::nullopt;
}

// The id goes back exactly as sent: a number the reader holds rounded (more digits than a double
// keeps) would otherwise come back as another number, and the client could not match its reply.
std::string id_text(const Value& id, std::string_view line) {
  const bool number = id.type() == json::Type::Unsigned || id.type() == json::Type::Signed || id.type() == json::Type::Float;
  if (number)
    if (const auto raw = raw_id(line)) return std::string(*raw);
  return json::to_compact(id);
}

// The list never changes while the process runs, so its text is made once.
const Value& tool_list_result() {
  static const Value result = Value(json::Object::from_unsorted({{"tools", mcp_tool_list()}}));
  return result;
}

// The texts of the object's members `name` and `arguments` in one reading of it (the last of a
// key written twice, as `json::member_text` finds it).
struct CallTexts {
  std::optional<std::string_view> name, arguments;
};

CallTexts call_texts(std::string_view params) {
  json::TextSource src(params);
  CallTexts found;
  if (src.peek_value() != '{' || !src.begin_map("a map")) return {};
  for (;;) {
    const auto key = src.next_key();
    if (!key) return {};
    if (!*key) break;
    std::optional<std::string_view>* wanted = **key == "name" ? &found.name : **key == "arguments" ? &found.arguments : nullptr;
    const auto value = src.skip_text();
    if (!value) return {};
    if (wanted != nullptr) *wanted = *value;
  }
  return found;
}

// A `tools/call` line, read when the call runs: its name, and its arguments as far as the tool reads
// them, with the order of the command's params. The line is let go before the tool runs, so that
// a large line is not held beside what the tool builds of it. `params` is where the line's params
// stand, as its first reading found them.
Value tool_call_result(McpSession& session, std::string line, std::optional<TextSpan> params_at) {
  const std::optional<std::string_view> params =
      params_at ? std::optional(std::string_view(line).substr(params_at->first, params_at->second)) : std::nullopt;
  const CallTexts texts = params ? call_texts(*params) : CallTexts{};
  const Value name = texts.name ? json::parse(*texts.name).value_or(Value()) : Value();
  const std::string tool = name.is_string() ? name.as_string() : "";
  const std::optional<std::string_view>& arguments = texts.arguments;
  const Value built = arguments ? mcp_tool_arguments(session, tool, *arguments) : Value(json::Object{});
  // Only a linked window reads the order of the params (its "[command]" line keeps it).
  const json::KeyOrder order = arguments && session.link ? json::key_order(*arguments, {"params"}) : json::KeyOrder{};
  std::string().swap(line);  // assigning an empty string would keep the buffer
  ToolResult outcome = mcp_call_tool(session, tool, built, order);
  json::Object result;
  if (outcome) {
    result.insert("content", Value(std::move(*outcome)));
  } else {
    result.insert("content", Value(text_content(translate(outcome.error()))));
    result.insert("isError", Value(true));
  }
  return Value(std::move(result));
}

// A line that begins with a printable ASCII character other than the space is not blank, which
// spares the decoding of every character of a request.
bool is_blank(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const auto c = static_cast<unsigned char>(line[first]);
  if (c > 0x20 && c < 0x7F) return false;
  return trim_white_space(line).empty();
}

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

namespace {

// What one input line asks for: a reply made without the session, nothing, or a tool call, which
// reads the line again when it runs.
struct LineRequest {
  std::optional<std::string> reply;
  bool call = false;
  std::string id;     // the call's id as JSON text
  std::optional<TextSpan> params;  // where the call's params stand in the line
};

// The line's `id` and `method` when it is an object (`id` null, or none when the line has no `id`),
// after the whole line was read as `json::parse` reads it, with its faults; nothing else is built,
// so that large params of a method that does not read them cost no memory.
struct Envelope {
  std::optional<Value> id;
  std::string method;
  std::optional<TextSpan> params;  // the last member "params", as `json::member_text` finds it
};

Result<Envelope> read_envelope(std::string_view line) {
  json::TextSource src(line);
  Envelope envelope;
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || line[first] != '{') {
    VELK_TRY(src.skip());
    VELK_TRY(src.finish());
    return envelope;
  }
  VELK_TRY(src.begin_map("a map"));
  while (const auto key = VELK_TRY(src.next_key())) {
    if (*key == "id") {
      envelope.id = VELK_TRY(src.read_value());
    } else if (*key == "method") {
      const Value method = VELK_TRY(src.read_value());
      envelope.method = method.is_string() ? method.as_string() : "";
    } else if (*key == "params") {
      const std::string_view text = VELK_TRY(src.skip_text());
      envelope.params = TextSpan{static_cast<std::size_t>(text.data() - line.data()), text.size()};
    } else {
      VELK_TRY(src.skip());
    }
  }
  VELK_TRY(src.end_map());
  VELK_TRY(src.finish());
  return envelope;
}

LineRequest read_line_request(std::string_view line) {
  // A bad byte gets an answer instead of ending the server: the session's unsaved project lives on.
  if (!is_valid_utf8(line)) return {.reply = error_reply("null", -32700, std::string(msg("the line is not valid UTF-8")))};
  if (is_blank(line)) return {};
  const Result<Envelope> envelope = read_envelope(line);
  if (!envelope) return {.reply = error_reply("null", -32700, envelope.error())};
  if (!envelope->id) return {};
  std::string id = id_text(*envelope->id, line);
  const std::string& method = envelope->method;
  if (method == "ping") return {.reply = reply_text(id, "result", Value(json::Object{}))};
  if (method == "tools/list") return {.reply = reply_text(id, "result", tool_list_result())};
  if (method != "initialize" && method != "tools/call")
    return {.reply = error_reply(id, -32601, fmt::format(msg("unknown method {}"), method))};
  if (method == "tools/call") return {.call = true, .id = std::move(id), .params = envelope->params};
  // Only the params of initialize are built here; a call builds what its tool reads when it runs.
  const std::optional<std::string_view> params =
      envelope->params ? std::optional(line.substr(envelope->params->first, envelope->params->second)) : std::nullopt;
  const Value built = params ? json::parse(*params).value_or(Value(json::Object{})) : Value(json::Object{});
  return {.reply = reply_text(id, "result", initialize_result(built))};
}

// A call that has run this long no longer holds back the replies to the lines after it.
constexpr std::chrono::milliseconds call_grace{250};

}  // namespace

std::optional<std::string> serve_line(McpSession& session, std::string_view line) {
  LineRequest request = read_line_request(line);
  if (request.call) return reply_text(request.id, "result", tool_call_result(session, std::string(line), request.params));
  return std::move(request.reply);
}

void mcp_serve(std::istream& in, std::ostream& out) {
  std::streambuf* source = in.rdbuf();
  if (source == nullptr) return;
  // A client that ends the server while a script runs leaves no script folder behind.
  remove_run_folders_on_termination();
  McpSession session = new_session();
  ReplyLines replies(out);
  // The folder kept for a next script goes with the session, after the last call.
  struct KeptFolderRemoval {
    ~KeptFolderRemoval() { remove_kept_folder(); }
  } kept_folder_removal;
  // Declared after the session and the replies, so that it ends (running what is queued) first.
  CallWorker worker;
  std::string line;
  while (replies.ok()) {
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
    LineRequest request;
    if (too_long) {
      request.reply = error_reply("null", -32700, fmt::format(msg("the line is longer than {} MiB"), max_mcp_line_bytes >> 20));
    } else {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      request = read_line_request(line);
    }
    if (request.call) {
      // The call holds its line, not a value built of it: what the tool does not read is never built.
      auto run = [&session, &replies, id = std::move(request.id), text = std::move(line), at = request.params]() mutable {
        if (replies.ok()) replies.write(reply_text(id, "result", tool_call_result(session, std::move(text), at)));
      };
      if (worker.running()) worker.push(std::move(run));
      else run();
    } else if (request.reply) {
      worker.wait_for_calls(call_grace);
      replies.write(*request.reply);
    }
    if (c == std::char_traits<char>::eof()) return;
    // A large line's buffer is not kept for the lines after it.
    if (line.capacity() > (std::size_t{1} << 20)) std::string().swap(line);
  }
}

}  // namespace velk
