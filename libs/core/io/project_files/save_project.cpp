#include <string_view>

#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/io/project_json.h"
#include "core/i18n/message.h"
#include "core/util/read_file.h"

namespace velk {

Project new_project(std::string name) {
  return Project{.format = std::string(current_project_format), .name = std::move(name)};
}

// One writer serves the file and every other text of the project.
Result<std::string> save_project(const Project& p) {
  std::string text = VELK_TRY(project_to_text(p));
  // The loader refuses a larger file; writing it would lose the project instead of saving it.
  if (text.size() > max_read_file_size)
    return fail(std::string(msg("the project's text is larger than 1 GiB: it could not be opened again")));
  return text;
}

}  // namespace velk
