#include "velk/script_cli.h"

#include <chrono>
#include <future>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/parts/expand/expand_parts.h"
#include "core/util/file_lock.h"
#include "script/file_access.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "velk/kept_until_exit.h"
#include "velk/project_file_io.h"

namespace velk {

Status run_script_cli(std::span<const std::string> args, std::ostream& out) {
  if (args.size() < 2) return fail(translate(msg("a script file is required")));
  const std::string& project_path = args[0];
  // Held from load to save, as `design` holds it, so that parallel runs on one file queue.
  auto lock = lock_file(project_path, std::chrono::seconds(30));
  if (!lock) return fail(fmt::format("{}: {}", project_path, lock.error()));
  // The project opens on a worker while this thread starts the script engine the run uses.
  std::future<Result<ProjectHistory>> opening = std::async(std::launch::async, [&]() -> Result<ProjectHistory> {
    const std::optional<std::string> text = VELK_TRY(read_project_text(project_path));
    if (!text) return fail(fmt::format("{}: {}", project_path, std::error_code(ENOENT, std::generic_category()).message()));
    // The parts built to open the project are the ones its commands find kept.
    PartsStore parts;
    Result<Project> opened = [&] {
      const UsePartsStore use(parts);
      return open_project_text(*text);
    }();
    return ProjectHistory{.project = VELK_TRY(std::move(opened)), .file = project_path, .parts = std::move(parts)};
  });
  prepare_script_engine();
  ProjectHistory history = VELK_TRY(opening.get());
  const std::string& script_path = args[1];
  const std::string source = VELK_TRY(read_script_text(script_path));
  ScriptOptions options;
  options.script_folder = script_folder_of(script_path);
  options.include_folder = options.script_folder;
  const ScriptOutcome outcome = run_script_to_end(history, source, options);
  for (const std::string& line : outcome.log) out << line << '\n';
  if (outcome.error) return fail(translate(fmt::format(msg("script: {} (the project is unchanged)"), *outcome.error)));
  if (outcome.executed >= 1) {
    VELK_TRY(write_project_file(project_path, history.project));
    out << translate(fmt::format(msg("changes: {}, dialogs: {}"), outcome.executed, outcome.forms.size())) << '\n';
  }
  keep_until_exit(std::move(history));
  return {};
}

}  // namespace velk
