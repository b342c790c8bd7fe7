#pragma once
// Names to places: a key of a record's object form to its field, an enumeration name to its
// variant. Both compare whole texts byte for byte (length first): no case folding, no trimming, no
// prefixes, no second names.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace velk::json {

// The variant's place in `names`, or none.
std::optional<std::size_t> match_variant(std::string_view name, std::span<const std::string_view> names);

// The field's place in `keys` (declaration order), or keys.size(): the key names no field and its
// value is skipped.
std::size_t match_key(std::string_view key, std::span<const std::string_view> keys);

}  // namespace velk::json
