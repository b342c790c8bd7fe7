#pragma once
// Position numbers for the parts list: identical parts share one number.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

// A part's make-up as bytes (lengths in hundredths of a millimetre, holes and grooves in any
// order), with their hash: two parts share a number exactly when their keys are equal.
struct PositionKey {
  std::string bytes;
  std::uint64_t hash = 0;
  bool operator==(const PositionKey& other) const { return bytes == other.bytes; }
};

PositionKey position_key(const BuiltPart& part);

// Gives every part whose trimmed `pos` is empty a number: parts equal in make-up (lengths
// compared in hundredths of a millimetre) share one, new numbers run 1, 2, 3, ... in order of
// first appearance and skip every label a user has already given.
void assign_positions(std::vector<BuiltPart>& parts);
// The same with each part's key made already (`keys[i]` is read only where part i has no label of
// its own), so that a caller who keeps the keys of unchanged parts does not write them again.
void assign_positions(std::vector<BuiltPart>& parts, std::span<const PositionKey* const> keys);

}  // namespace velk
