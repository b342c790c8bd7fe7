/*
 * Checks a layout without changing it and returns the first error met. The number of floating
 * groups is bounded first, then the tree is walked, and the floating groups are looked at only if
 * the tree passed. One SeenTabs goes through both parts, so tabs are counted and must be unique
 * across the tree and the floating groups together. The walk keeps its own list of pending nodes
 * instead of recursing, so a deep tree uses no call stack here.
 */
#pragma once
// The check of a whole layout: a layout that passes is valid. It looks in a fixed order and
// answers the first fault, counts and depth before the values they bound.
#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dock/dock_error.h"
#include "dock/dock_rules.h"
#include "dock/dock_state.h"

namespace velk {

namespace dock_detail {

// The tabs met so far: a tab beyond the layout's limit, or met twice, is a fault.
template <DockTab Tab>
class SeenTabs {
 public:
  DockStatus add(Tab tab) {
    // Tested before the insert, so once the set is full even a repeated tab answers LimitExceeded
    // and not DuplicatePanel.
    if (seen_.size() >= dock_max_tabs) return std::unexpected(DockError::LimitExceeded);
    if (!seen_.insert(tab).second) return std::unexpected(DockError::DuplicatePanel);
    return {};
  }

 private:
  std::unordered_set<Tab> seen_;
};

template <DockTab Tab>
DockStatus validate_tree(const DockNode<Tab>& root, SeenTabs<Tab>& seen) {
  std::vector<std::pair<const DockNode<Tab>*, std::size_t>> todo{{&root, 1}};
  std::size_t nodes = 0;
  while (!todo.empty()) {
    const auto [node, depth] = todo.back();
    todo.pop_back();
    // The root has depth 1 and each node is counted as it is taken, so a tree of exactly
    // dock_max_nodes nodes still passes.
    if (depth > dock_max_depth || ++nodes > dock_max_nodes) return std::unexpected(DockError::LimitExceeded);
    if (const auto* split = std::get_if<DockSplit<Tab>>(&node->value)) {
      if (!split_size_ok(split->size_kind, split->size)) return std::unexpected(DockError::InvalidGeometry);
      // The second child is pushed first so that the first is taken next; this order decides which
      // of several faults is answered.
      todo.push_back({&*split->second, depth + 1});
      todo.push_back({&*split->first, depth + 1});
    } else if (const auto* group = std::get_if<DockTabs<Tab>>(&node->value)) {
      if (group->tabs.size() > dock_max_tabs) return std::unexpected(DockError::LimitExceeded);
      // An empty docked group is allowed, but only with index 0. Two tabs with active 2 fail,
      // since 2 < 2 is false.
      const bool active_ok = group->active < group->tabs.size() || (group->tabs.empty() && group->active == 0);
      if (!active_ok) return std::unexpected(DockError::InvalidSelection);
      for (Tab tab : group->tabs)
        if (auto added = seen.add(tab); !added) return added;
    } else {
      const auto& entries = std::get<DockStack<Tab>>(node->value).entries;
      if (entries.size() > dock_max_tabs) return std::unexpected(DockError::LimitExceeded);
      for (const auto& entry : entries) {
        if (!entry_size_ok(entry.size_kind, entry.size)) return std::unexpected(DockError::InvalidGeometry);
        if (auto added = seen.add(entry.tab); !added) return added;
      }
    }
  }
  return {};
}

}  // namespace dock_detail

template <DockTab Tab>
DockStatus validate_dock_state(const DockState<Tab>& state) {
  if (state.floating.size() > dock_max_floating_groups) return std::unexpected(DockError::LimitExceeded);
  dock_detail::SeenTabs<Tab> seen;
  if (state.root) {
    if (auto tree = dock_detail::validate_tree(*state.root, seen); !tree) return tree;
  }
  for (const auto& group : state.floating) {
    // Unlike a docked group, a floating one may not be empty, so its active index needs no
    // exception for 0 below.
    if (!floating_rect_ok(group.rect) || group.tabs.empty()) return std::unexpected(DockError::InvalidGeometry);
    if (group.tabs.size() > dock_max_tabs) return std::unexpected(DockError::LimitExceeded);
    if (group.active >= group.tabs.size()) return std::unexpected(DockError::InvalidSelection);
    for (Tab tab : group.tabs)
      if (auto added = seen.add(tab); !added) return added;
  }
  return {};
}

}  // namespace velk
