/*
 * Numbers parts that share an owner and panel by their place in the list, and finds them again by
 * that number. Making and finding keys both count from 0 in list order, so they must keep the same
 * order and the same pair packing.
 */
#include "core/parts/part_key.h"

namespace velk {

namespace {
// The owner is widened before the shift, so it fills the upper 32 bits and leaves the lower ones
// to the panel.
std::uint64_t owner_and_panel(const BuiltPart& p) { return (std::uint64_t{p.object} << 32) | p.panel; }
}  // namespace

PartKey part_key(std::span<const BuiltPart> parts, std::size_t index) {
  const BuiltPart& p = parts[index];
  PartKey key{p.object, p.panel, 0};
  for (std::size_t i = 0; i < index; ++i)
    if (owner_and_panel(parts[i]) == owner_and_panel(p)) ++key.occurrence;
  return key;
}

std::vector<PartKey> part_keys(std::span<const BuiltPart> parts) {
  // Occurrences counted as the list goes, so that all keys cost one pass, not one scan per part.
  std::unordered_map<std::uint64_t, std::uint64_t> seen;
  std::vector<PartKey> keys;
  keys.reserve(parts.size());
  for (const BuiltPart& p : parts) keys.push_back(PartKey{p.object, p.panel, seen[owner_and_panel(p)]++});
  return keys;
}

PartKeyIndex part_key_index(std::span<const BuiltPart> parts) {
  PartKeyIndex index;
  index.reserve(parts.size());
  std::size_t i = 0;
  for (const PartKey& key : part_keys(parts)) index.emplace(key, i++);
  return index;
}

std::optional<std::size_t> find_part(std::span<const BuiltPart> parts, const PartKey& key) {
  std::uint64_t seen = 0;
  const std::uint64_t pair = (std::uint64_t{key.owner} << 32) | key.id;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (owner_and_panel(parts[i]) != pair) continue;
    if (seen++ == key.occurrence) return i;
  }
  return std::nullopt;
}

}  // namespace velk
