/*
 * Carries out a script's file commands by name, confined to one folder. run_file_command first
 * keeps the project's own file from being changed, then finds the handler in file_routes. Handlers
 * turn the JSON argument into text and pass it through resolve_script_path before they touch the
 * disk. Most report a refused path or a system failure as an error, while fs.isdir and fs.exists
 * answer false.
 */
#include "script/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/writer.h"
#include "core/util/atomic_write.h"
#include "core/util/paths.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

std::string path_error(std::string_view path) {
  return translate(fmt::format(msg("path “{}” leaves the script folder"), path));
}

std::string system_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// A failure past the path check names the file as the script gave it: "Font.json: No such file or
// directory".
template <class T>
Result<T> naming(std::string_view path, Result<T> result) {
  if (!result) return fail(fmt::format("{}: {}", path, result.error()));
  return result;
}

// Opens the checked path without following a link that was put in its place after the check.
Result<int> open_checked(const fs::path& path, int flags) {
  std::error_code ec;
  // Existing links are resolved first because O_NOFOLLOW refuses any link as the last component,
  // even one that stays inside the folder. A path that cannot be resolved is opened as it stands.
  fs::path real = fs::weakly_canonical(path, ec);
  if (ec) real = path;
  const int fd = ::open(real.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return fail(system_text(errno));
  return fd;
}

// Through the one reader: regular files only (a pipe would block the run for good), never more
// than a script may hold.
Result<std::string> read_whole(const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  if (ec) real = path;
  auto bytes = VELK_TRY(read_file_if_present(real.string(), ReadRules{max_script_read_bytes, false}));
  // The reader reports a missing file as an empty value, not as an error, so the system's text for
  // it is made here.
  if (!bytes) return fail(system_text(ENOENT));
  return std::move(*bytes);
}

// Creates the file if needed, even for empty data. A write may take only part of the data, so each
// round drops the bytes written and goes on with the rest; one interrupted by a signal is tried
// again.
Status append_whole(const fs::path& path, std::string_view data) {
  const int fd = VELK_TRY(open_checked(path, O_WRONLY | O_APPEND | O_CREAT));
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close, which may overwrite errno.
      const int error = errno;
      ::close(fd);
      return fail(system_text(error));
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0) return fail(system_text(errno));
  return {};
}

Status make_parent(const fs::path& path) {
  if (!path.has_parent_path()) return {};
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return fail(ec.message());
  return {};
}

// A missing member gives the same text as a JSON null, so a write without "path" goes to a file
// named "null".
std::string member_text(const json::Value& argument, std::string_view key) {
  const json::Value* v = argument.find(key);
  return v ? argument_text(*v) : "null";
}

using FileCommand = Result<json::Value> (*)(const fs::path& folder, const json::Value& argument);

Result<json::Value> fs_read(const fs::path& folder, const json::Value& argument) {
  const std::string text = argument_text(argument);
  const fs::path path = VELK_TRY(resolve_script_path(folder, text));
  std::string bytes = VELK_TRY(naming(text, read_whole(path)));
  if (!is_valid_utf8(bytes)) return fail(fmt::format("{}: stream did not contain valid UTF-8", text));
  return json::Value(std::move(bytes));
}

Result<json::Value> write_or_append(const fs::path& folder, const json::Value& argument, bool append) {
  const std::string text = member_text(argument, "path");
  const fs::path path = VELK_TRY(resolve_script_path(folder, text));
  // Missing parent folders are made only after the path has passed the check, so a refused path
  // leaves no folders behind.
  VELK_TRY(naming(text, make_parent(path)));
  const std::string data = member_text(argument, "data");
  VELK_TRY(naming(text, append ? append_whole(path, data) : write_atomically(path, data)));
  return json::Value();
}

Result<json::Value> fs_write(const fs::path& folder, const json::Value& argument) {
  return write_or_append(folder, argument, false);
}

Result<json::Value> fs_append(const fs::path& folder, const json::Value& argument) {
  return write_or_append(folder, argument, true);
}

Result<json::Value> fs_list(const fs::path& folder, const json::Value& argument) {
  const std::string text = argument_text(argument);
  const fs::path path = VELK_TRY(resolve_script_path(folder, text));
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) return naming<json::Value>(text, fail(ec.message()));
  json::Array names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // File names can hold any bytes, but the JSON result needs valid UTF-8. The names keep the
    // order in which the directory yields them, which is not sorted.
    names.emplace_back(to_valid_utf8(it->path().filename().string()));
  }
  return json::Value(std::move(names));
}

Result<json::Value> fs_mkdir(const fs::path& folder, const json::Value& argument) {
  const std::string text = argument_text(argument);
  const fs::path path = VELK_TRY(resolve_script_path(folder, text));
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return naming<json::Value>(text, fail(ec.message()));
  return json::Value();
}

Result<json::Value> fs_isdir(const fs::path& folder, const json::Value& argument) {
  const auto path = resolve_script_path(folder, argument_text(argument));
  std::error_code ec;
  // A refused path ends the test at false, and the error code form answers false where a throwing
  // call would raise an exception.
  return json::Value(path && fs::is_directory(*path, ec));
}

Result<json::Value> fs_exists(const fs::path& folder, const json::Value& argument) {
  const auto path = resolve_script_path(folder, argument_text(argument));
  std::error_code ec;
  return json::Value(path && fs::exists(*path, ec));
}

Result<json::Value> fs_remove(const fs::path& folder, const json::Value& argument) {
  const std::string text = argument_text(argument);
  // The resolved path still holds its links as written, so removing a link deletes the link and
  // not the file it leads to.
  const fs::path path = VELK_TRY(resolve_script_path(folder, text));
  // unlink, not remove: a folder is never removed.
  if (::unlink(path.c_str()) != 0) return naming<json::Value>(text, fail(system_text(errno)));
  return json::Value();
}

struct FileRoute {
  std::string_view name;
  FileCommand run;
};

// Both is_file_command and run_file_command search this table, so an entry makes a command known
// to both. One that changes files must also be named in the project file test of run_file_command.
constexpr std::array<FileRoute, 8> file_routes = {{
    {"fs.read", fs_read},
    {"fs.write", fs_write},
    {"fs.append", fs_append},
    {"fs.list", fs_list},
    {"fs.mkdir", fs_mkdir},
    {"fs.isdir", fs_isdir},
    {"fs.exists", fs_exists},
    {"fs.remove", fs_remove},
}};

}  // namespace

std::string argument_text(const json::Value& v) { return v.is_string() ? v.as_string() : json::to_compact(v); }

fs::path script_folder_of(const fs::path& script_path) {
  std::error_code ec;
  const fs::path folder = script_path.parent_path();
  // A bare file name has an empty parent path, which stands for the current folder.
  if (folder.empty()) return fs::current_path(ec);
  const fs::path absolute = fs::absolute(folder, ec);
  return ec ? folder : absolute;
}

Result<fs::path> resolve_script_path(const fs::path& folder, std::string_view text) {
  const fs::path path{std::string(text)};
  // Refused by the text alone, before links are looked at: "a/../b.txt" fails although it would
  // end inside the folder.
  for (const fs::path& part : path)
    if (part == "..") return fail(path_error(text));
  fs::path candidate;
  // Compares whole components, not characters. With the folder "/w/scripts", the path
  // "/w/scripts/x.txt" uses up the folder's parts and is kept, while "/w/scripts2/x.txt" differs
  // at the third part and becomes "/w/scripts/w/scripts2/x.txt".
  const auto [folder_end, path_at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  if (path.is_absolute() && folder_end == folder.end()) {
    candidate = path;
  } else {
    candidate = folder;
    // An empty text adds nothing and gives the folder itself; the empty last part of "a/" is
    // dropped as well.
    for (const fs::path& part : path.relative_path())
      if (part != "." && !part.empty()) candidate /= part;
  }
  // The steps above work on text only, so a link that leads outside is caught here.
  if (!is_path_inside(candidate, folder)) return fail(path_error(text));
  return candidate;
}

bool is_file_command(std::string_view command) {
  return std::ranges::any_of(file_routes, [&](const FileRoute& r) { return r.name == command; });
}

Result<json::Value> run_file_command(const fs::path& folder, std::string_view command, const json::Value& argument,
                                     const fs::path& project_file) {
  if (!project_file.empty() && (command == "fs.write" || command == "fs.append" || command == "fs.remove")) {
    // fs.remove takes the path as its whole argument, the other two as the member "path".
    const std::string text = command == "fs.remove" ? argument_text(argument) : member_text(argument, "path");
    // The comparison is between files, not texts, so another spelling of the project's path is
    // refused too. A path that fails to resolve passes on to the handler, which reports the path
    // error.
    if (const auto path = resolve_script_path(folder, text); path && is_same_file(*path, project_file))
      return fail(fmt::format(msg("“{}” is the project's own file: give another path"), text));
  }
  for (const FileRoute& r : file_routes)
    if (r.name == command) return r.run(folder, argument);
  return fail(fmt::format("bridge: unknown command “{}”", command));
}

}  // namespace velk
