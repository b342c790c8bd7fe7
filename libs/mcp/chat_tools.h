#pragma once
// The window's own assistant uses the MCP tools through a session linked to its window; every
// file it names stays inside the window project's folder or the product's Documents folder.
#include <memory>
#include <string_view>

#include "core/json/value.h"
#include "core/link/window_link.h"
#include "mcp/session.h"

namespace velk {

// A new session whose link is `link` (the chat's in-process link).
McpSession new_linked_session(std::unique_ptr<WindowLink> link);

// One tool call of the chat. The tools that open another project or change the link are unknown
// here; a path argument (for `command`, `path` in its params) is resolved and confined first.
ToolResult chat_call_tool(McpSession& session, std::string_view name, const json::Value& arguments);

}  // namespace velk
