#include "velk/check_cli.h"

#include <fmt/format.h>

#include "core/check/model_check.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"
#include "velk/project_file_io.h"

namespace velk {

namespace {

Result<Project> project_to_check(const std::string& path) {
  auto bytes = read_file(path);
  if (!bytes) return fail(fmt::format("{}: {}", path, bytes.error()));
  // Anything that is not a project file is a Bazis model, which this build cannot read yet.
  if (!is_project_path(path)) return fail(fmt::format(msg("{}: Bazis models cannot be read yet"), path));
  if (!is_valid_utf8(*bytes)) return fail(fmt::format(msg("{}: not UTF-8"), path));
  return open_project_text(*bytes);
}

}  // namespace

Status run_check_cli(std::span<const std::string> args, std::ostream& out) {
  const Project project = VELK_TRY(project_to_check(args[0]));
  const std::vector<Issue> issues = VELK_TRY(check_model(project));
  for (const Issue& issue : issues) out << translate(issue.kind) << ": " << translate(issue.message) << '\n';
  out << translate(fmt::format(msg("problems: {}"), issues.size())) << '\n';
  return {};
}

}  // namespace velk
