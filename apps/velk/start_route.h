#pragma once
// Which face of the program the arguments ask for, judged by the first one.
#include <span>
#include <string>

namespace velk {

enum class StartRoute {
  Version,  // "-V" or "--version"
  Mcp,      // "mcp": the MCP server on the standard streams
  Cli,      // a command word: the command-line dispatcher
  Window,   // anything else, or nothing
};

// Call after the --lang options have been taken out.
StartRoute route_start(std::span<const std::string> args);

}  // namespace velk
