#pragma once
// A command word's run, and the one way every command word's run ends: its status and its error
// line.
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

using CliRun = Status (*)(std::span<const std::string> args, std::ostream& out);

// Runs the command and turns a failure, running out of memory included, into one translated
// "error: ..." line on `err`. Returns the exit status: 0 on success, 1 on failure.
int finish_cli(const std::function<Status()>& run, std::ostream& err);

}  // namespace velk
