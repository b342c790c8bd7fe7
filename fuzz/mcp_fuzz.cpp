// The MCP line handler on any bytes: each line of the input is one message to one session, as the
// server's loop gives them. Every reply must be one line of a JSON object; a batch (an array) and
// a line without an id get none; a reply's id is the request's id. Tools that open, save or run a file the message names, reach the
// window or the document server (export, a quote with a path), and the catalogue commands, are
// left out: a fuzzer must not write files where it runs nor talk to anything outside.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <cstdint>
#include <string_view>

#include "core/json/text_source.h"
#include "core/util/utf8.h"
#include "mcp/server.h"

namespace {

using velk::json::Value;

constexpr std::array<std::string_view, 6> outside_tools{"project_open", "project_import", "project_save",
                                                        "run_script",   "window_connect", "export"};

bool is_text(const Value* v, std::string_view text) { return v != nullptr && v->is_string() && v->as_string() == text; }

// True for a tools/call that reaches outside the process (the call is read the way the server reads it).
bool reaches_outside(std::string_view line) {
  auto message = velk::json::parse(line);
  if (!message || !is_text(message->find("method"), "tools/call")) return false;
  const Value* params = message->find("params");
  if (params == nullptr) return false;
  const Value* name = params->find("name");
  if (name == nullptr || !name->is_string()) return false;
  for (std::string_view tool : outside_tools)
    if (name->as_string() == tool) return true;
  const Value* arguments = params->find("arguments");
  if (name->as_string() == "quote") return arguments != nullptr && arguments->find("path") != nullptr;
  if (name->as_string() != "command") return false;
  const Value* command = arguments != nullptr ? arguments->find("command") : nullptr;
  return command != nullptr && command->is_string() && command->as_string().starts_with("catalog.");
}

[[noreturn]] void broken(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

void check_reply(std::string_view line, const std::optional<std::string>& reply) {
  auto request = velk::json::parse(line);
  const Value* id = request && request->is_object() ? request->find("id") : nullptr;
  if (request && (!request->is_object() || id == nullptr)) {
    if (reply) broken("a batch, a non-object or a line without an id was answered");
    return;
  }
  if (!reply) {
    if (!velk::trim_white_space(line).empty()) broken("a line with an id or a bad line got no reply");
    return;
  }
  if (reply->find('\n') != std::string::npos) broken("the reply is more than one line");
  auto answer = velk::json::parse(*reply);
  if (!answer || !answer->is_object()) broken("the reply is no JSON object");
  const Value* echoed = answer->find("id");
  if (echoed == nullptr) broken("the reply has no id");
  if (id != nullptr && !(*echoed == *id)) broken("the reply's id is not the request's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  velk::McpSession session = velk::new_session();
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (reaches_outside(line)) continue;
    check_reply(line, velk::serve_line(session, line));
  }
  return 0;
}
