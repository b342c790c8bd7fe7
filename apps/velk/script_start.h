#pragma once
// The start of a script run of `velk` (the module `velk-script.so`): a run on a project with the
// design core and the script engine alone, so that it loads neither the window's libraries nor
// the network's.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velk {

// The exit status of `script PROJECT SCRIPT` (after the --lang options); none for any other
// arguments, which the whole program runs.
std::optional<int> run_script_start(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velk
