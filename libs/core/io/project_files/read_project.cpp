#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/io/project_files/migrate_project.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/io/project_json.h"
#include "core/json/text_source.h"

namespace velk {

Result<Project> read_project_text(std::string_view text) {
  auto document = json::parse(text);
  if (!document) return fail(fmt::format(msg("project: {}"), document.error()));
  VELK_TRY(check_project_format(*document));
  auto read = deserialize_project(*document);
  if (!read) return fail(fmt::format(msg("project: {}"), read.error()));
  Project project = std::move(*read);
  project.format = current_project_format;
  migrate_project(project);
  return project;
}

}  // namespace velk
