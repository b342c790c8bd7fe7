#pragma once
// Depth-first walk of an object tree on an explicit stack, so that a deeply nested tree cannot
// exhaust the call stack.
#include <cstddef>
#include <variant>
#include <vector>

#include "core/model/object_tree.h"

namespace velk {

// Calls visit(object) for every object in depth-first order: the objects of a list in order, a
// block's contents right after the block and before its next sibling. The walk stops as soon as
// visit returns false. List is `std::vector<Object>` or `const std::vector<Object>`.
template <class List, class Visit>
void walk_objects(List& list, Visit&& visit) {
  struct Level {
    List* list;
    std::size_t next;
  };
  std::vector<Level> stack{{&list, 0}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.list->size()) {
      stack.pop_back();
      continue;
    }
    auto& object = (*top.list)[top.next++];
    if (!visit(object)) return;
    if (auto* block = std::get_if<Block>(&object.v)) stack.push_back({&block->children, 0});
  }
}

}  // namespace velk
