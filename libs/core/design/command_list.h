#pragma once
// The design commands: every name with its handler and its one-line help text, in one table.
#include <span>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Changes the project it is given in place; `name` is the command's own name.
using CommandHandler = Result<json::Value> (*)(Project& project, std::string_view name, const json::Value& params);

struct Command {
  std::string_view name;
  CommandHandler handler;  // null: the executor answers it itself (project.get, parts, undo…)
  std::string_view help;   // English, shown through translate; empty: left out of the help
};

// Every command in the order the help lists them.
std::span<const Command> command_list();

// The catalogue that the help and the MCP command tool list: the commands with a help text, in
// order (corner.explode and countertop.explode run without being listed).
std::vector<Command> command_catalogue();

// The command of exactly that name (compared byte for byte), or null.
const Command* find_command(std::string_view name);

}  // namespace velk
