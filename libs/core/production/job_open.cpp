/*
 * Reads the whole file into memory, then lets the path decide: a project's text is parsed and
 * built into a job, any other path ends in an error.
 */
#include "core/production/job_open.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_path.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

namespace velk {

Result<Job> open_job(const std::filesystem::path& path) {
  auto bytes = read_file(path.string());
  if (!bytes) return fail(fmt::format("{}: {}", path.string(), bytes.error()));
  if (is_project_path(path)) {
    // Checked ahead of the parser, so bad bytes are reported with the path.
    if (!is_valid_utf8(*bytes)) return fail(fmt::format(msg("{}: not UTF-8"), path.string()));
    Project project = VELK_TRY(read_project_text(*bytes));
    return project_job(std::move(project));
  }
  return fail(fmt::format(msg("{}: Bazis models cannot be read by this build"), path.string()));
}

}  // namespace velk
