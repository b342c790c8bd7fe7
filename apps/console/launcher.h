#pragma once
// velk_console: starts `velk` from its own folder with the same arguments and streams, waits, and
// passes its exit code on, so the command line can be used from a console or a script.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/util/result.h"

namespace velk {

// The full path of the running program.
Result<std::filesystem::path> own_executable_path();

// `velk` in the folder of `launcher`; a path without a file name simply gets it appended.
std::filesystem::path sibling_velk_path(const std::filesystem::path& launcher);

// The launcher's exit code for the child's wait status: its exit code when it lies in 0 to 255,
// 1 for every other end (a signal among them).
int launcher_exit_code(int wait_status);

// Starts `program` with argv[1..] of the launcher as its arguments (argv[0] becomes the program's
// path), inheriting the folder, environment and streams, and waits for its end.
Result<int> run_child(const std::filesystem::path& program, int argc, char** argv);

// The whole launcher: on a failure of its own it writes "velk: " and the system's error text to
// `err` and gives 1.
int launch_velk(int argc, char** argv, std::ostream& err);

}  // namespace velk
