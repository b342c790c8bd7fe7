#pragma once
// The built parts of each top-level object, found by the object's id, so that a check that looks
// at one unit's parts does not look through every part of the project. One flat list of the
// parts by object, so that a big project's units cost no list each.
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct PartPlace;

class PartsByObject {
 public:
  explicit PartsByObject(std::span<const BuiltPart> parts);
  explicit PartsByObject(std::span<const PartPlace> places);

  // The object's parts, ascending; none for an id no part carries.
  std::span<const std::size_t> of(Id object) const;

  // The objects in the order of their first parts.
  std::span<const Id> objects() const { return order_; }

 private:
  template <class ObjectOf>
  void sort_out(std::size_t n, ObjectOf&& object_of);

  std::unordered_map<Id, std::size_t> slot_;  // an object's place in `order_`
  std::vector<Id> order_;
  std::vector<std::size_t> start_;    // object k's parts are members_[start_[k]] up to members_[start_[k + 1]]
  std::vector<std::size_t> members_;
};

}  // namespace velk
