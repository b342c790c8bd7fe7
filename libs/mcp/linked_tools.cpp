// Tool calls while the session holds a window link: what goes to the window, what runs on a
// fresh copy of the window's project, and what a broken link leaves behind.
#include <fmt/format.h>

#include <optional>
#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/json/text_members.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/parts/expand/load_project.h"
#include "core/production/job.h"
#include "mcp/session.h"

namespace velk {

namespace {

using json::Value;

Value empty_object() { return Value(json::Object{}); }

ToolResult send_command(McpSession& s, const Value& args, const json::KeyOrder& params_order) {
  const Value* command = args.find("command");
  if (command == nullptr || !command->is_string())
    return fail(translate(fmt::format(msg("the “{}” parameter is required"), "command")));
  const Value* params = args.find("params");
  static const Value no_params = empty_object();
  const Value reply = VELK_TRY(s.link->call(command->as_string(), params != nullptr ? *params : no_params, params_order));
  return reply_content(reply);
}

ToolResult send_save(McpSession& s, const Value& args) {
  const Value* path = args.find("path");
  json::Object params;
  params.insert("path", path != nullptr ? *path : Value(nullptr));
  const Value reply = VELK_TRY(s.link->call("save", Value(std::move(params))));
  if (reply.is_string()) s.window_file = reply.as_string();
  return saved_content(reply);
}

// The file of the read-only Bazis model the window shows; none when it shows a project.
Result<std::optional<std::string>> window_model_file(McpSession& s) {
  const Value info = VELK_TRY(s.link->call("window.info", empty_object()));
  const Value* editable = info.find("editable");
  const Value* path = info.find("path");
  if (editable == nullptr || *editable != Value(false) || path == nullptr || !path->is_string()) return std::nullopt;
  return path->as_string();
}

// A window showing a Bazis model gives no project: the reading tools read the model's own file,
// which the session opens read-only as project_open does. A script would change it and is refused
// with the window's answer.
ToolResult read_window_model(McpSession& s, std::string_view name, const Value& arguments, const std::string& refusal) {
  if (name == "run_script") return fail(refusal);
  const std::optional<std::string> file = VELK_TRY(window_model_file(s));
  if (!file) return fail(refusal);
  Job model = VELK_TRY(open_job(*file));
  if (model.project) return fail(refusal);
  set_session_model(s, std::move(model), *file);
  s.window_file = *file;
  return mcp_run_tool(s, name, arguments);
}

// The reading tools and scripts work on the window's project as it is now.
ToolResult run_on_copy(McpSession& s, std::string_view name, const Value& arguments) {
  Result<Value> got = s.link->call("project.get", empty_object());
  if (!got) {
    if (got.error().starts_with("window link")) return fail(std::move(got.error()));
    return read_window_model(s, name, arguments, got.error());
  }
  const Value& base = *got;
  Project copy = VELK_TRY(load_project(json::to_compact(base)));
  // The copy is the window's file's project: a later save without a path goes there, never over
  // the session's older file.
  set_session_project(s, std::move(copy), s.window_file);
  ToolResult result = mcp_run_tool(s, name, arguments);
  if (name != "run_script" || !result) return result;
  const std::string text = VELK_TRY(save_project(s.history.project));
  json::Object params;
  params.insert("base", base);
  params.insert("project", Value(text));
  VELK_TRY(s.link->call("project.replace", Value(std::move(params))));
  return result;
}

ToolResult linked_call(McpSession& s, std::string_view name, const Value& arguments, const json::KeyOrder& params_order) {
  static const Value no_arguments = empty_object();
  const Value& args = arguments.is_object() ? arguments : no_arguments;
  if (name == "command") return send_command(s, args, params_order);
  if (name == "project_save") return send_save(s, args);
  if (name == "project_new" || name == "project_open" || name == "project_import")
    return fail(translate(msg("connected to the window: window_disconnect first (or open the file in the window)")));
  return run_on_copy(s, name, arguments);
}

}  // namespace

Value mcp_tool_arguments(const McpSession& s, std::string_view name, std::string_view text) {
  if (name != "command") return json::parse(text).value_or(empty_object());
  const std::optional<std::string_view> command_text = json::member_text(text, {"command"});
  const Value command = command_text ? json::parse(*command_text).value_or(Value()) : Value();
  // The window reads what it is sent; the session's own executor, only a command's with a handler.
  const bool params_read =
      s.link || (!s.bazis_model && command.is_string() && command_reads_params(command.as_string()));
  return json::chosen_members(text, [&](std::string_view key) { return key != "params" || params_read; });
}

ToolResult mcp_call_tool(McpSession& s, std::string_view name, const Value& arguments, const json::KeyOrder& params_order) {
  if (!s.link || name == "window_connect" || name == "window_disconnect") return mcp_run_tool(s, name, arguments);
  ToolResult result = linked_call(s, name, arguments, params_order);
  if (!result && result.error().starts_with("window link")) {
    s.link.reset();
    s.window_file.reset();
    return fail(fmt::format("{}. {}", translate(result.error()),
                            translate(msg("Disconnected from the window, working on our own copy of the project from now on."))));
  }
  return result;
}

}  // namespace velk
