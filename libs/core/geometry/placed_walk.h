#pragma once
// Depth-first walk of an object tree on an explicit stack, handing each object the frame its list
// is placed in (the parent's frames composed), so a deep tree cannot exhaust the call stack.
#include <cstddef>
#include <variant>
#include <vector>

#include "core/geometry/frames.h"
#include "core/model/object_tree.h"
#include "core/util/result.h"

namespace velk {

// visit(object, placement, depth) for every object in depth-first order, where `placement` maps
// the object's own frame into the world and `depth` counts the blocks around it. A block's
// contents follow it, placed in its frame. The first error ends the walk and is returned.
// List is a list of objects: a block's children or a project's top-level `SharedList<Object>`.
template <class List, class Visit>
Status walk_placed_objects(const List& objects, const Frame& placement, Visit&& visit) {
  struct Level {
    const std::vector<Object>* list;
    std::size_t next;
    Frame frame;
  };
  std::vector<Level> stack;
  for (const Object& root : objects) {
    VELK_TRY(visit(root, placement, std::size_t{0}));
    const auto* outer = std::get_if<Block>(&root.v);
    if (outer == nullptr) continue;
    stack.push_back({&outer->children, 0, compose_frames(placement, outer->frame)});
    while (!stack.empty()) {
      Level& top = stack.back();
      if (top.next == top.list->size()) {
        stack.pop_back();
        continue;
      }
      const Object& object = (*top.list)[top.next++];
      const Frame frame = top.frame;  // `top` moves when the stack grows
      VELK_TRY(visit(object, frame, stack.size()));
      if (const auto* block = std::get_if<Block>(&object.v))
        stack.push_back({&block->children, 0, compose_frames(frame, block->frame)});
    }
  }
  return {};
}

}  // namespace velk
