#pragma once
// The command-line face of `velk`: one command per process, results on standard output, one
// "error: ..." line on standard error.
#include <ostream>
#include <span>
#include <string>

#include "core/util/result.h"

namespace velk {

// `args` start with the command word. Returns the exit status: 0 on success, 1 on failure.
int run_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// Everything but the help words; the error text of a failed command.
Status dispatch_cli(std::span<const std::string> args, std::ostream& out);

}  // namespace velk
