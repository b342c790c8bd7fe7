#pragma once
// A project in its file: a new project, the file text of a project, and a project from the text
// of its file (any readable format, upgraded, and known to build).
#include <string>
#include <string_view>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The current format, the given name, every list empty, default pricing and order card.
Project new_project(std::string name);

// The pretty JSON text of the file, without a final newline. Lists of the design are always
// written; guides, pricing, room, moldings, order card, kitchen ids and decor only when they
// hold something. Fails, giving no text, when a stored number is not finite: such a file could
// never be opened again.
Result<std::string> save_project(const Project& project);

// The whole text of a project file. Fails without a half-loaded project when the text is not
// JSON, its format is unknown, its records cannot be read, or its design does not build (the
// builder's message, unchanged).
Result<Project> load_project(std::string_view text);

}  // namespace velk
