#include "velk/design_cli.h"

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/command_list.h"
#include "core/design/executor.h"
#include "core/parts/expand/expand_parts.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/file_lock.h"
#include "velk/kept_until_exit.h"
#include "velk/project_file_io.h"

namespace velk {

void print_design_help(std::ostream& out) {
  out << translate(msg("Project commands:")) << '\n';
  for (const Command& e : command_catalogue()) out << fmt::format("  {:18} {}", e.name, translate(e.help)) << '\n';
}

namespace {

// The project in the file, or a new one named by the file's stem when there is no file.
Result<Project> project_at(const std::string& path) {
  const std::optional<std::string> text = VELK_TRY(read_project_text(path));
  if (!text) return new_project(std::filesystem::path(path).stem().string());
  return open_project_text(*text);
}

}  // namespace

Status run_design_cli(std::span<const std::string> args, std::ostream& out) {
  if (!args.empty() && args[0] == "--help") {
    print_design_help(out);
    return {};
  }
  if (args.size() < 2) return fail(translate(msg("a command is required, see velk design --help")));
  json::Value params = json::Object{};
  if (args.size() > 2) {
    auto parsed = json::parse(args[2]);
    if (!parsed) return fail(translate(fmt::format(msg("parameters: {}"), parsed.error())));
    params = std::move(*parsed);
  }
  const std::string& path = args[0];
  // Held from load to save, so that parallel runs on one file queue instead of losing changes.
  auto lock = lock_file(path, std::chrono::seconds(30));
  if (!lock) return fail(fmt::format("{}: {}", path, lock.error()));
  // The parts built to open the project are the ones the command finds kept.
  PartsStore parts;
  Result<Project> opened = [&] {
    const UsePartsStore use(parts);
    return project_at(path);
  }();
  ProjectHistory history{.project = VELK_TRY(std::move(opened)), .file = path, .parts = std::move(parts)};
  const Project before = history.project;
  const json::Value reply = VELK_TRY(run_command(history, args[1], params));
  // An unchanged project is not written: a command that changes nothing creates no file.
  if (!same_project(before, history.project)) VELK_TRY(write_project_file(path, history.project));
  if (!reply.is_null()) out << json::to_pretty(reply) << '\n';
  keep_until_exit(std::move(history.parts));
  return {};
}

}  // namespace velk
