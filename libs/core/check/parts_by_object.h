#pragma once
// The built parts of each top-level object, found by the object's id, so that a check that looks
// at one unit's parts does not look through every part of the project.
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

class PartsByObject {
 public:
  explicit PartsByObject(std::span<const BuiltPart> parts);

  // The object's parts, ascending; none for an id no part carries.
  std::span<const std::size_t> of(Id object) const;

  // The objects in the order of their first parts.
  std::span<const Id> objects() const { return order_; }

 private:
  std::unordered_map<Id, std::vector<std::size_t>> parts_;
  std::vector<Id> order_;
};

}  // namespace velk
