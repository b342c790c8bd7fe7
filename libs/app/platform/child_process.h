#pragma once
// Runs a program found on PATH with an argument vector (never through a shell) and captures what
// it writes to standard output.
#include <string>
#include <vector>

#include "core/util/result.h"

namespace velk {

struct ProcessOutput {
  int exit_status = 0;  // -1 when a signal ended it
  std::string out;
};

// `argv[0]` is the program. Standard input and standard error are /dev/null. Waits for the end.
Result<ProcessOutput> run_capturing(const std::vector<std::string>& argv);

// Starts the program the same way without waiting for it (its standard streams are /dev/null); a
// thread of its own collects its end, so no finished child lingers.
Status start_program(const std::vector<std::string>& argv);

}  // namespace velk
