#pragma once
// One MCP session: the server's own project with its undo history, the job its tools read parts
// from, and the file it came from.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/design/executor.h"
#include "core/json/key_order.h"
#include "core/json/value.h"
#include "core/link/window_link.h"
#include "core/production/job.h"
#include "core/util/file_stamp.h"
#include "mcp/content.h"

namespace velk {

struct McpSession {
  ProjectHistory history;     // the project and its undo and redo stacks
  bool bazis_model = false;   // a read-only Bazis model is open: `history` is not the project then
  Job job;                    // what the reading tools read: made when one reads it after a change
  std::optional<std::string> file;
  // What `file` held when this session opened or last saved it: a save over a file someone else
  // changed since is refused.
  std::optional<FileStamp> file_stamp;
  // After window_connect (or always, for the window's chat): commands go to the open window.
  std::unique_ptr<WindowLink> link;
  // The window's file as it last told it: a copy fetched from the window is that file's project.
  std::optional<std::string> window_file;
};

// "New project" (translated), empty stacks, no file, no link.
McpSession new_session();

// The session's project becomes `project` with empty stacks and the given file; its job is made
// when a tool reads it. The parts the session's builds kept stay for the new project.
void set_session_project(McpSession& session, Project project, std::optional<std::string> file);

// The session holds the read-only Bazis model `model` (a job without a project) read from `file`.
void set_session_model(McpSession& session, Job model, std::string file);

// Runs one of the fifteen tools on the session's own project.
ToolResult mcp_run_tool(McpSession& session, std::string_view name, const json::Value& arguments);

// The entry of every tool call: without a link the tool runs on the session's own project; with
// one, commands and saves go to the window and the reading tools run on a fresh copy of its
// project. A broken link is dropped and the session works on from the copy it holds.
// `params_order`: the keys of the `command` tool's params as the caller wrote them, which the
// window's log line keeps.
ToolResult mcp_call_tool(McpSession& session, std::string_view name, const json::Value& arguments,
                         const json::KeyOrder& params_order = {});

// A tool call's arguments from their JSON text, built as far as the call reads them: the `command`
// tool's `params` stay unbuilt where nothing reads them (no window link, and a command whose
// parameters the executor does not read), so that a large value nobody reads costs no memory.
json::Value mcp_tool_arguments(const McpSession& session, std::string_view name, std::string_view text);

}  // namespace velk
