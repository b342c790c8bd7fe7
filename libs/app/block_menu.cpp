/*
 * Trims a block's name for display and turns the menu's requests into commands.
 */
#include "app/block_menu.h"

#include "core/json/value.h"

namespace velk {

// The result points into the caller's characters and must not outlive them: "Block: Base" gives
// "Base", "Block: " alone gives an empty view.
std::string_view block_menu_shown_name(std::string_view name) {
  constexpr std::string_view prefix = "Block: ";
  if (name.size() > 6 && name.starts_with(prefix)) name.remove_prefix(prefix.size());
  return name;
}

std::vector<intent::RunCommand> block_menu_commands(const BlockMenuRequests& requests) {
  std::vector<intent::RunCommand> out;
  // Each request is tested on its own, so the list holds zero to two commands.
  if (requests.rename) {
    json::Object params;
    params.insert("id", json::Value(requests.rename->id));
    params.insert("name", requests.rename->name);
    out.push_back({"block.set", json::Value(std::move(params))});
  }
  if (requests.ungroup) {
    json::Object params;
    params.insert("id", json::Value(*requests.ungroup));
    out.push_back({"block.explode", json::Value(std::move(params))});
  }
  return out;
}

}  // namespace velk
