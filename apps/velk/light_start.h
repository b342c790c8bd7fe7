#pragma once
// The start of `velk` itself: the version and the core commands run here, in a program that
// loads only the design core; every other run (the window, the MCP server, scripts, documents)
// becomes the whole program, `velk-full` beside it, with the same arguments.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velk {

// One command per process: the heap grows in one large step that the system may back with huge
// pages, and memory freed along the way stays for what comes next. Every new small page costs a
// fault, which was most of a design command's time.
void prepare_heap();

// The exit status of a run made here, none when the whole program must make it.
std::optional<int> run_light(std::vector<std::string> args, std::ostream& out, std::ostream& err);

// Replaces this process by the whole program with the same arguments; returns only when that
// fails, with the error line written and the exit status.
int run_whole_program(char** argv, std::ostream& err);

}  // namespace velk
