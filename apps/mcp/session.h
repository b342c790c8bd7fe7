#pragma once
// One MCP session: the server's own project with its undo history, the job its tools read parts
// from, and the file it came from.
#include <optional>
#include <string>
#include <string_view>

#include "core/design/executor.h"
#include "core/json/value.h"
#include "core/production/job.h"
#include "mcp/content.h"

namespace velk {

struct McpSession {
  ProjectHistory history;     // the project and its undo and redo stacks
  bool bazis_model = false;   // a read-only Bazis model is open: `history` is not the project then
  Job job;                    // what the reading tools read
  std::optional<std::string> file;
};

// "New project" (translated), empty stacks, no file.
McpSession new_session();

// Runs one of the fifteen tools on the session's own project.
ToolResult mcp_run_tool(McpSession& session, std::string_view name, const json::Value& arguments);

// The entry of every tool call. This build has no window link, so every call runs locally.
ToolResult mcp_call_tool(McpSession& session, std::string_view name, const json::Value& arguments);

}  // namespace velk
