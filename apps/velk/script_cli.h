#pragma once
// `velk script PROJECT SCRIPT`: a BAZIS-Script program run on a project file, which is written
// only when the script ended without an error and ran at least one design command.
#include <ostream>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `args` follow the word "script": the project path and the script path.
Status run_script_cli(std::span<const std::string> args, std::ostream& out);

}  // namespace velk
