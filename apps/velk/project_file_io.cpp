/*
 * Turns project files into text, text into projects and projects back into files, putting the path
 * in front of read and write errors, while open_project_text knows no path and passes on
 * load_project's result as it is.
 */
#include "velk/project_file_io.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/io/project_files/project_file.h"
#include "core/parts/expand/load_project.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

namespace velk {

Result<std::optional<std::string>> read_project_text(const std::string& path) {
  auto text = read_file_if_present(path);
  if (!text) return fail(fmt::format("{}: {}", path, text.error()));
  // The outer test is for a file that is present: a missing one skips the check and is returned as
  // an empty optional, not as a failure.
  if (*text && !is_valid_utf8(**text)) return fail(fmt::format(msg("{}: stream did not contain valid UTF-8"), path));
  return std::move(*text);
}

Result<Project> open_project_text(const std::string& text) { return load_project(text); }

Status write_project_file(const std::string& path, const Project& project) {
  // The text is complete before the file is touched, so a project that cannot be turned into text
  // leaves the file as it was.
  auto text = save_project(project);
  if (!text) return fail(fmt::format("{}: {}", path, text.error()));
  auto written = write_atomically(path, *text);
  if (!written) return fail(fmt::format("{}: {}", path, written.error()));
  return {};
}

}  // namespace velk
