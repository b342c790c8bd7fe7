#include "core/design/finite_numbers.h"

#include "core/io/project_json.h"
#include "core/json/finite_check.h"

namespace velk {

// The project's own JSON form visits every stored number, so no record can be forgotten here.
std::optional<std::string> first_non_finite(const Project& project) { return json::first_non_finite(project); }

std::optional<std::string> first_unmeasurable(const Project& project) {
  return json::first_non_finite(project, max_project_number);
}

}  // namespace velk
