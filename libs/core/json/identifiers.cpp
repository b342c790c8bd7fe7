/*
 * Finds a name by linear scan, the first of equal entries winning; match_variant reuses match_key
 * and turns its past-the-end answer into none.
 */
#include "core/json/identifiers.h"

namespace velk::json {

std::size_t match_key(std::string_view key, std::span<const std::string_view> keys) {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].size() == key.size() && keys[i] == key) return i;
  return keys.size();
}

std::optional<std::size_t> match_variant(std::string_view name, std::span<const std::string_view> names) {
  const std::size_t i = match_key(name, names);
  if (i == names.size()) return std::nullopt;
  return i;
}

}  // namespace velk::json
