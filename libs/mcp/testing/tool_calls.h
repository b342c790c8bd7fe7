#pragma once
// Calling a session's tools in tests and reading back the one text each answers.
#include <string>
#include <string_view>

#include "core/json/text_source.h"
#include "mcp/content.h"
#include "mcp/session.h"

namespace velk::test {

// The tool's one text, "(image)" for a picture, or "error: " and the tool's error text.
inline std::string tool_text(const ToolResult& r) {
  if (!r) return "error: " + r.error();
  const json::Value* text = r->front().find("text");
  return text != nullptr ? text->as_string() : "(image)";
}

// Calls the tool with its arguments written as JSON text.
inline std::string call(McpSession& s, std::string_view tool, std::string_view arguments = "{}") {
  return tool_text(mcp_call_tool(s, tool, json::parse(arguments).value()));
}

}  // namespace velk::test
