#pragma once
// Depth-first walk of an object tree on an explicit stack, so that a deeply nested tree cannot
// exhaust the call stack.
#include <cstddef>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/model/object_tree.h"

namespace velk {

// Calls visit(object) for every object in depth-first order: the objects of a list in order, a
// block's contents right after the block and before its next sibling. The walk stops as soon as
// visit returns false. List is a list of objects (`std::vector<Object>`, a project's
// `SharedList<Object>`), const or not; a block's children are a `std::vector<Object>`.
template <class List, class Visit>
void walk_objects(List& list, Visit&& visit) {
  using Children = std::conditional_t<std::is_const_v<List>, const std::vector<Object>, std::vector<Object>>;
  struct Level {
    Children* list;
    std::size_t next;
  };
  std::vector<Level> stack;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto& root = list[i];
    if (!visit(root)) return;
    auto* block = std::get_if<Block>(&root.v);
    if (block == nullptr) continue;
    stack.push_back({&block->children, 0});
    while (!stack.empty()) {
      Level& top = stack.back();
      if (top.next == top.list->size()) {
        stack.pop_back();
        continue;
      }
      auto& object = (*top.list)[top.next++];
      if (!visit(object)) return;
      if (auto* inner = std::get_if<Block>(&object.v)) stack.push_back({&inner->children, 0});
    }
  }
}

}  // namespace velk
