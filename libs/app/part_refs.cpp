/*
 * Translates between positions in a parts list and part keys, which can be looked up again in a
 * later list. The material and source lookups collect matching positions through keys_where and
 * leave the key making to part_refs_of_indices; findings are filtered first and then take the same
 * path. part_indices_of_refs goes the other way.
 */
#include "app/part_refs.h"

#include <algorithm>

namespace velk {

namespace {
// Keys of the parts of the range that pass the test, in part order.
template <class Test>
std::vector<PartKey> keys_where(std::span<const BuiltPart> parts, PartRange range, Test test) {
  std::vector<std::size_t> indices;
  // An end past the list is clipped, and a begin at or past the end gives no keys.
  for (std::size_t i = range.begin; i < std::min(range.end, parts.size()); ++i)
    if (test(parts[i])) indices.push_back(i);
  return part_refs_of_indices(parts, indices);
}
}  // namespace

std::vector<PartKey> part_refs_of_indices(std::span<const BuiltPart> parts, std::span<const std::size_t> indices) {
  if (indices.empty()) return {};
  // A lone index needs no keys for the whole list.
  if (indices.size() == 1) return {part_key(parts, indices.front())};
  const std::vector<PartKey> all = part_keys(parts);
  std::vector<PartKey> keys;
  keys.reserve(indices.size());
  // The index is not checked here, so callers must pass only positions inside the list.
  for (std::size_t i : indices) keys.push_back(all[i]);
  return keys;
}

std::vector<PartKey> part_refs_of_findings(std::span<const BuiltPart> parts, std::vector<std::size_t> indices) {
  // Must run before the lookup, which does not check its indices. The vector came by value, so the
  // caller's list stays as it was.
  std::erase_if(indices, [&](std::size_t i) { return i >= parts.size(); });
  return part_refs_of_indices(parts, indices);
}

std::vector<PartKey> part_refs_of_material(std::span<const BuiltPart> parts, PartRange range, std::string_view material) {
  return keys_where(parts, range, [&](const BuiltPart& p) { return p.material == material; });
}

std::vector<PartKey> part_refs_of_source(std::span<const BuiltPart> parts, PartRange range, std::uint32_t object) {
  // Panel 0 means no panel; without the guard, asking for object 0 would match every part that has
  // none.
  return keys_where(parts, range, [&](const BuiltPart& p) { return p.object == object || (p.panel != 0 && p.panel == object); });
}

std::vector<std::size_t> part_indices_of_refs(std::span<const BuiltPart> parts, std::span<const PartKey> keys) {
  std::vector<std::size_t> found;
  found.reserve(keys.size());
  // A few keys are found by a scan each; the index over all parts pays off only for more.
  constexpr std::size_t scanned_keys = 4;
  if (keys.size() <= scanned_keys) {
    for (const PartKey& key : keys)
      if (const auto at = find_part(parts, key)) found.push_back(*at);
    return found;
  }
  const PartKeyIndex index = part_key_index(parts);
  for (const PartKey& key : keys)
    if (auto at = index.find(key); at != index.end()) found.push_back(at->second);
  // Both ways keep the order of the keys, and a key given twice gives its index twice.
  return found;
}

void collect_parts_by_index(std::span<const BuiltPart> parts, std::span<const std::size_t> indices,
                            std::unordered_set<const BuiltPart*>& into) {
  // The set holds addresses into the caller's list, so they are good only while that list keeps
  // its storage. A repeated index adds nothing.
  for (std::size_t i : indices) into.insert(&parts[i]);
}

}  // namespace velk
