/*
 * Gives the first built-in fastener's name, or an empty text when there is none.
 */
#include "app/edit_tool_settings.h"

#include "core/model/fastener_defs.h"

namespace velk {

std::string EditToolSettings::first_builtin_fastener_name() {
  const std::vector<Def> defs = builtin_fastener_defs();
  return defs.empty() ? std::string() : defs.front().name;
}

}  // namespace velk
