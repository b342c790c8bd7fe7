#include "velk/start_route.h"

#include "velk/cli_words.h"

namespace velk {

StartRoute route_start(std::span<const std::string> args) {
  if (args.empty()) return StartRoute::Window;
  const std::string& first = args.front();
  if (first == "-V" || first == "--version") return StartRoute::Version;
  if (first == "mcp") return StartRoute::Mcp;
  if (is_cli_command(args)) return StartRoute::Cli;
  return StartRoute::Window;
}

}  // namespace velk
