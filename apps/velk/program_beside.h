#pragma once
// Handing a run to another program of velk's folder.
#include <ostream>
#include <string_view>

namespace velk {

// Replaces this process by the program of that name beside it, with the same arguments; returns
// only when that fails, with the error line written and the exit status.
int run_program_beside(std::string_view name, char** argv, std::ostream& err);

}  // namespace velk
