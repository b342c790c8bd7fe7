#pragma once
// File access of scripts, confined to their script folder: the path rule and the eight file
// commands of the bridge.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

// The folder a script's files live in: the folder part of its path made absolute, the current
// folder for a bare file name.
std::filesystem::path script_folder_of(const std::filesystem::path& script_path);

// A script's path as a path inside the script folder. Any ".." fails; an absolute path under the
// folder stays as it is; any other path is put under the folder with its root and "." steps
// dropped; the result must lie inside the folder with every link followed. The error is
// "path “{}” leaves the script folder", translated.
Result<std::filesystem::path> resolve_script_path(const std::filesystem::path& folder, std::string_view path);

// The largest file a script reads: its engine's whole heap.
inline constexpr std::uint64_t max_script_read_bytes = std::uint64_t{512} << 20;

// True for the names "fs.read", "fs.write", "fs.append", "fs.list", "fs.mkdir", "fs.isdir",
// "fs.exists" and "fs.remove".
bool is_file_command(std::string_view command);

// Runs one of them; errors are the path error or "{path}: {system's text}" with the path as the
// script gave it. Writing, appending to or removing `project_file` (the project the script runs
// on; empty for none) fails with "“{}” is the project's own file: give another path", as a
// catalogue saved over it does.
Result<json::Value> run_file_command(const std::filesystem::path& folder, std::string_view command,
                                     const json::Value& argument, const std::filesystem::path& project_file = {});

// A JSON string's own text, any other value's compact JSON text ("null" for null).
std::string argument_text(const json::Value& v);

}  // namespace velk
