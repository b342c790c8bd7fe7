/*
 * Runs the chat's tool calls through the same mcp_call_tool as other sessions, after narrowing
 * what they may do. chat_call_tool refuses the tools that switch project or link, then checks and
 * rewrites the path in a copy of the arguments. The allowed folders are worked out anew for each
 * call with a path, since the window may show another project by then.
 */
#include "mcp/chat_tools.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/paths.h"

namespace velk {

namespace {

using json::Value;
namespace fs = std::filesystem;

// Resolves links and “..” before comparing, also for folders that do not exist. If neither path
// can be resolved, both come out empty and count as the same, which keeps the project's folder off
// the list.
bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

std::optional<fs::path> home_folder() {
  for (const char* name : {"HOME", "USERPROFILE"})
    if (const char* v = std::getenv(name); v != nullptr) return fs::path(v);
  return std::nullopt;
}

// The window project's folder first (never the home folder itself or the root: the chat would
// reach every file of the user), then Documents/VELK of the home folder, made when missing.
std::vector<fs::path> allowed_folders(McpSession& s) {
  std::vector<fs::path> folders;
  const std::optional<fs::path> home = home_folder();
  if (LinkAnswer info = s.link->call("window.info", Value(json::Object{}))) {
    if (const Value* path = info->find("path"); path != nullptr && path->is_string()) {
      const fs::path parent = fs::path(path->as_string()).parent_path();
      if (!parent.empty() && !same_folder(parent, parent.root_path()) && !(home && same_folder(parent, *home)))
        folders.push_back(parent);
    }
  }
  if (home) {
    const fs::path documents = *home / "Documents" / "VELK";
    std::error_code ec;
    fs::create_directories(documents, ec);
    folders.push_back(documents);
  }
  return folders;
}

// The path argument inside a copy of the arguments, when there is one.
Value* path_argument(Value& args, std::string_view tool) {
  if (!args.is_object()) return nullptr;
  Value* holder = &args;
  if (tool == "command") {
    holder = args.as_object().find("params");
    if (holder == nullptr || !holder->is_object()) return nullptr;
  }
  Value* path = holder->as_object().find("path");
  return path != nullptr && path->is_string() ? path : nullptr;
}

// Resolves a relative path against the first folder: with the project at /work/k.velk, "parts.csv"
// becomes /work/parts.csv. With no folders at all, every path is refused.
Status confine(Value& path, const std::vector<fs::path>& folders) {
  const std::string given = path.as_string();
  fs::path resolved(given);
  if (resolved.is_relative() && !folders.empty()) resolved = folders.front() / resolved;
  bool inside = false;
  for (const fs::path& folder : folders) inside = inside || is_path_inside(resolved, folder);
  if (!inside) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders) names.push_back(folder.string());
    return fail(translate(fmt::format(msg("files only go into these folders: {}; “{}” is outside them"),
                                      fmt::join(names, ", "), given)));
  }
  // Hidden files (".bashrc", ".git") are not the chat's to write.
  if (resolved.filename().string().starts_with("."))
    return fail(translate(fmt::format(msg("a file name may not start with “.”: “{}”"), given)));
  // The tool must get the very path that was checked; the original relative one would be resolved
  // against the process's working folder.
  path = Value(resolved.string());
  return {};
}

}  // namespace

McpSession new_linked_session(std::unique_ptr<WindowLink> link) {
  McpSession s = new_session();
  s.link = std::move(link);
  return s;
}

ToolResult chat_call_tool(McpSession& s, std::string_view name, const Value& arguments) {
  if (name == "project_new" || name == "project_open" || name == "project_import" || name == "window_connect" ||
      name == "window_disconnect")
    return fail(translate(fmt::format(msg("unknown tool “{}”"), name)));
  // Has to come before allowed_folders, which calls through the link without checking it.
  if (!s.link) return fail(translate(msg("window link: the window is closed")));
  Value args = arguments;
  if (Value* path = path_argument(args, name)) VELK_TRY(confine(*path, allowed_folders(s)));
  ToolResult result = mcp_call_tool(s, name, args);
  // The link can go away during the call; the result is then dropped for the same error.
  if (!s.link) return fail(translate(msg("window link: the window is closed")));
  return result;
}

}  // namespace velk
