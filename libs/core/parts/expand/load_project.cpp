#include "core/parts/expand/load_project.h"

#include "core/io/project_files/project_file.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {

Result<Project> load_project(std::string_view text) {
  auto project = read_project_text(text);
  if (!project) return project;
  // A file opens only when its design builds; the parts themselves are not kept.
  VELK_TRY(check_parts_build(*project));
  return project;
}

}  // namespace velk
