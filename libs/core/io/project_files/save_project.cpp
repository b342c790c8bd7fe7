#include <string_view>

#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/io/project_json.h"

namespace velk {

Project new_project(std::string name) {
  return Project{.format = std::string(current_project_format), .name = std::move(name)};
}

// One writer serves the file and every other text of the project.
Result<std::string> save_project(const Project& p) { return project_to_text(p); }

}  // namespace velk
