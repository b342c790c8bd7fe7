#pragma once
// Opening a project file: its text read and upgraded, and its design known to build.
#include <string_view>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The whole text of a project file. Fails without a half-loaded project when the text is not
// JSON, its format is unknown, its records cannot be read, or its design does not build (the
// builder's message, unchanged).
Result<Project> load_project(std::string_view text);

}  // namespace velk
