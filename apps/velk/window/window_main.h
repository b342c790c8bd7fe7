#pragma once
// The window face of `velk`: the App built from the arguments, the native window and its frame loop.
#include <ostream>
#include <span>
#include <string>

namespace velk {

// `args` with the --lang options taken out. The exit status once the window has closed; 1 when
// it cannot open, after one line on `err`.
int run_window(std::span<const std::string> args, std::ostream& err);

}  // namespace velk
