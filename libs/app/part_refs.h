#pragma once
// Part keys from part indices, a problem's parts, a material or an object, and the parts of a set
// of indices: what the views, the model check and the model structure turn into a selection.
#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/part_key.h"

namespace velk {

// Part indices [begin, end), clipped to the list.
struct PartRange {
  std::size_t begin = 0, end = 0;
};

// One key per index (each inside the list), in the given order; the keys of all parts are made in
// one pass, so a long list of indices costs linear time.
std::vector<PartKey> part_refs_of_indices(std::span<const BuiltPart> parts, std::span<const std::size_t> indices);
// The same, skipping indices outside the list (a problem found on an older build).
std::vector<PartKey> part_refs_of_findings(std::span<const BuiltPart> parts, std::vector<std::size_t> indices);
// The parts of the range whose material text is exactly `material`.
std::vector<PartKey> part_refs_of_material(std::span<const BuiltPart> parts, PartRange range, std::string_view material);
// The parts of the range that come from the object: as their top-level unit or as their own panel.
std::vector<PartKey> part_refs_of_source(std::span<const BuiltPart> parts, PartRange range, std::uint32_t object);

// The indices of the parts the keys name, in the keys' order; a key whose part is gone is skipped.
std::vector<std::size_t> part_indices_of_refs(std::span<const BuiltPart> parts, std::span<const PartKey> keys);

// Adds the indexed parts (each inside the list) to the set by identity.
void collect_parts_by_index(std::span<const BuiltPart> parts, std::span<const std::size_t> indices,
                            std::unordered_set<const BuiltPart*>& into);

}  // namespace velk
