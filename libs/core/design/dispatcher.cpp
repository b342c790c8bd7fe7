/*
 * Looks a command up by name and forwards the call to its handler; an unlisted name and a listed
 * one without a handler get the same error.
 */
#include "core/design/dispatcher.h"

#include <fmt/format.h>

#include "core/i18n/message.h"

namespace velk {

Result<json::Value> dispatch_command(Project& project, std::string_view name, const json::Value& params) {
  const Command* command = find_command(name);
  if (command == nullptr || command->handler == nullptr) return fail(fmt::format(msg("unknown command “{}”"), name));
  return command->handler(project, name, params);
}

}  // namespace velk
