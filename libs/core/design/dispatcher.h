#pragma once
// The design command dispatcher: every editing command by its exact name, routed to its handler
// in the command list, which changes the project it is given in place. The executor passes a
// working copy and drops it when the reply is an error, so no handler undoes its own partial
// changes.
#include <string_view>

#include "core/design/command_list.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// "unknown command “{}”" for a name that has no handler (the executor's own answers have none).
Result<json::Value> dispatch_command(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
