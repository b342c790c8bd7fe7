#pragma once
// The project file as the command line reads and writes it.
#include <optional>
#include <string>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The file's text; none when the file does not exist. Other failures, text that is not UTF-8
// included, are "{path}: {system error}".
Result<std::optional<std::string>> read_project_text(const std::string& path);

// A project from the text of its file, upgraded from an older format when needed.
Result<Project> open_project_text(const std::string& text);

// Writes the project's file text atomically; "{path}: {error}" on failure.
Status write_project_file(const std::string& path, const Project& project);

}  // namespace velk
