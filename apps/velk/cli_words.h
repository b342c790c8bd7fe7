#pragma once
// The words that make `velk` a command-line tool instead of a window.
#include <span>
#include <string>

namespace velk {

// True when there is a first argument and it is a command word (compared byte for byte).
bool is_cli_command(std::span<const std::string> args);

}  // namespace velk
