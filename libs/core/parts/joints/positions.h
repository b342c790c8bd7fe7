#pragma once
// Position numbers for the parts list: identical parts share one number.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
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

// Distinct keys numbered 0, 1, 2, ... as they are first seen, so that parts are told apart by a
// number: equal keys get one number for as long as the table lives.
class PositionKeyTable {
 public:
  std::uint32_t number(PositionKey key);
  std::size_t size() const { return numbers_.size(); }
  void clear() { numbers_.clear(); }

 private:
  struct Hash {
    std::size_t operator()(const PositionKey& key) const { return key.hash; }
  };
  std::unordered_map<PositionKey, std::uint32_t, Hash> numbers_;
};

// Gives every part whose trimmed `pos` is empty a number: parts equal in make-up (lengths
// compared in hundredths of a millimetre) share one, new numbers run 1, 2, 3, ... in order of
// first appearance and skip every label a user has already given.
void assign_positions(std::vector<BuiltPart>& parts);
// The same with each part's key numbered already by one table (`numbers[i]` is read only where
// part i has no label of its own), so that a caller who keeps the numbers of unchanged parts does
// not make their keys again.
void assign_positions(std::vector<BuiltPart>& parts, std::span<const std::uint32_t> numbers);

}  // namespace velk
