// The MCP line handler on any bytes: each line of the input is one message to one session, as the
// server's loop gives them. Tools that open, save or run a file the message names, reach the
// window or the document server (export, a quote with a path), and the catalogue commands, are
// left out: a fuzzer must not write files where it runs nor talk to anything outside.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/json/text_source.h"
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
    (void)velk::serve_line(session, line);
  }
  return 0;
}
