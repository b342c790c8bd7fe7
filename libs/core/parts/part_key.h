#pragma once
// The name of one built part that survives a rebuild of the parts list: its owner (the top-level
// object that encloses it), its free panel (0 for the parts of units) and how many parts before it
// in the list have the same owner and panel. The window's selection, the scripts ([owner, id,
// occurrence]) and the tools all name parts by it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct PartKey {
  std::uint32_t owner = 0;
  std::uint32_t id = 0;
  std::uint64_t occurrence = 0;
  bool operator==(const PartKey&) const = default;
  auto operator<=>(const PartKey&) const = default;
};

struct PartKeyHash {
  std::size_t operator()(const PartKey& key) const {
    const std::uint64_t pair = (std::uint64_t{key.owner} << 32) | key.id;
    return std::hash<std::uint64_t>()(pair * 0x9E3779B97F4A7C15ull ^ key.occurrence);
  }
};

// The key of part `index` (inside the list); counts the earlier parts of its pair.
PartKey part_key(std::span<const BuiltPart> parts, std::size_t index);

// The keys of every part, in the list's order, in one pass.
std::vector<PartKey> part_keys(std::span<const BuiltPart> parts);

// The index of every part by its key, built in one pass, for looking many keys up.
using PartKeyIndex = std::unordered_map<PartKey, std::size_t, PartKeyHash>;
PartKeyIndex part_key_index(std::span<const BuiltPart> parts);

// The part a key names; none when no part has it (the part went with an edit).
std::optional<std::size_t> find_part(std::span<const BuiltPart> parts, const PartKey& key);

}  // namespace velk
