#pragma once
// The start of `velk` itself: the version and the core commands run here, in a program that
// loads only the design core; a script run loads the script engine from `velk-script.so` beside
// it, and every other run (the window, the MCP server, documents) becomes the whole program,
// `velk-full`, with the same arguments.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

inline constexpr std::string_view whole_program = "velk-full";
inline constexpr std::string_view script_module = "velk-script.so";
inline constexpr std::string_view script_module_entry = "velk_script_main";

struct LightRun {
  std::optional<int> status;  // the exit status of a run made here
  bool script = false;  // else a script run, made by the script module
  std::string_view program = whole_program;  // else the program beside this one that makes it
};

LightRun run_light(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velk
