#pragma once
// Older projects name the built-in fasteners by their former Russian names; loading renames them.
#include "core/model/project.h"

namespace velk {

// Renames former fastener names, by exact match of the whole text, in the units' fasteners, the
// fastener instances and the project's own definitions and their items.
void migrate_project(Project& project);

// Whether a former name is plain ASCII. None is (each has Cyrillic letters), so a project whose
// texts were all read as plain ASCII has nothing to rename.
bool a_former_name_is_ascii();

}  // namespace velk
