#pragma once
// The start-up of `velk`: the language from VELK_LANG and --lang, then the version, the MCP
// server, a command-line command or the window.
#include <ostream>
#include <string>
#include <vector>

namespace velk {

// `args` are the process arguments after the program's name. Returns the exit status.
int app_main(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velk
