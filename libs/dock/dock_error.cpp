/*
 * Maps an error code to fixed text by its number, so the table must keep the enum's order; a value
 * past it gives a generic name.
 */
#include "dock/dock_error.h"

#include <array>

namespace velk {

std::string_view dock_error_name(DockError error) {
  static constexpr std::array<std::string_view, 8> names = {
      "LimitExceeded",    "DuplicatePanel",  "MissingPanel",     "MissingTarget",
      "InvalidSelection", "InvalidGeometry", "InvalidPlacement", "NotAllowed"};
  const auto code = static_cast<std::size_t>(error);
  return code < names.size() ? names[code] : std::string_view("DockError");
}

}  // namespace velk
