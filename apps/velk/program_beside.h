#pragma once
// Handing a run to another program or module of velk's folder.
#include <ostream>
#include <string_view>

namespace velk {

// Replaces this process by the program of that name beside it, with the same arguments; returns
// only when that fails, with the error line written and the exit status.
int run_program_beside(std::string_view name, char** argv, std::ostream& err);

// Loads the module of that name beside this program and runs its entry `int (int argc, char** argv)`
// with this program's arguments: its exit status, or 1 with the error line written when the module
// cannot be loaded. The module uses this program's own functions and data (it exports them).
int run_module_beside(std::string_view name, std::string_view entry, int argc, char** argv, std::ostream& err);

}  // namespace velk
