#pragma once
// The design command dispatcher: every editing command by its exact name, routed to its handler,
// which changes the project it is given in place. The executor passes a working copy and drops it
// when the reply is an error, so no handler undoes its own partial changes.
#include <span>
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

using CommandHandler = Result<json::Value> (*)(Project& project, std::string_view name, const json::Value& params);

struct CommandRoute {
  std::string_view name;
  CommandHandler handler;
};

// The accepted names, compared byte for byte: the catalogue's editing commands and the two
// explode commands it does not list. The executor's own answers are not among them.
std::span<const CommandRoute> command_routes();

// "unknown command “{}”" for a name that is not accepted.
Result<json::Value> dispatch_command(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
