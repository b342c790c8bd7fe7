#pragma once
// `velk design PROJECT COMMAND ['{json}']`: one design command on a project file, which is created
// when it is missing and written only when the command changed the project.
#include <ostream>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `args` follow the word "design": the project path (or "--help"), the command, the parameters.
Status run_design_cli(std::span<const std::string> args, std::ostream& out);

// "Project commands:" and one line per catalogue entry, help texts translated.
void print_design_help(std::ostream& out);

}  // namespace velk
