#include "velk/cli_words.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velk {

namespace {
constexpr std::array<std::string_view, 19> command_words = {
    "spec",   "dump",   "help",   "-h",     "--help", "cut",    "b3d",     "obj",      "dxf",      "smeta",
    "quote",  "check",  "import", "script", "labels", "design", "raskroy", "drawings", "pricelist",
};
}  // namespace

bool is_cli_command(std::span<const std::string> args) {
  return !args.empty() && std::ranges::find(command_words, args.front()) != command_words.end();
}

}  // namespace velk
