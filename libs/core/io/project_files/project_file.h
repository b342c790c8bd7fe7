#pragma once
// A project in its file: a new project, the file text of a project, and a project from the text
// of its file (any readable format, upgraded). Whether its design builds is the parts builder's
// question: `load_project` (core/parts/expand/load_project.h) asks it.
#include <string>
#include <string_view>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The current format, the given name, every list empty, default pricing and order card.
Project new_project(std::string name);

// The pretty JSON text of the file, without a final newline. Lists of the design are always
// written; guides, pricing, room, moldings, order card, kitchen ids and decor only when they
// hold something. Fails, giving no text, when a stored number is not finite or the text is larger
// than the reader takes (1 GiB): such a file could never be opened again.
Result<std::string> save_project(const Project& project);

// The whole text of a project file, read and upgraded but not built. Fails without a half-read
// project when the text is not JSON, its format is unknown or its records cannot be read.
Result<Project> read_project_text(std::string_view text);

}  // namespace velk
