#pragma once
// A project in its file: a new project and the file text of a project.
#include <string>
#include <string_view>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The current format, the given name, every list empty, default pricing and order card.
Project new_project(std::string name);

// The pretty JSON text of the file, without a final newline. Lists of the design are always
// written; guides, pricing, room, moldings, order card, kitchen ids and decor only when they
// hold something. A number that is not finite is written as null.
std::string save_project(const Project& project);

}  // namespace velk
