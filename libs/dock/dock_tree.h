#pragma once
// The tree operations the actions are made of: finding, listing, removing and inserting tabs.
// Searches walk depth first, a split's `first` before its `second`, and stop at the first group
// or stack that holds the tab. The walks are iterative and bounded, so an untrusted layout can
// neither exhaust the stack nor make them run long.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "dock/dock_error.h"
#include "dock/dock_state.h"

namespace velk {

namespace dock_detail {

template <DockTab Tab>
std::optional<std::size_t> index_of(const std::vector<Tab>& tabs, Tab tab) {
  const auto at = std::find(tabs.begin(), tabs.end(), tab);
  if (at == tabs.end()) return std::nullopt;
  return static_cast<std::size_t>(at - tabs.begin());
}

template <DockTab Tab>
std::optional<std::size_t> index_of(const std::vector<StackEntry<Tab>>& entries, Tab tab) {
  const auto at = std::find_if(entries.begin(), entries.end(), [&](const StackEntry<Tab>& e) { return e.tab == tab; });
  if (at == entries.end()) return std::nullopt;
  return static_cast<std::size_t>(at - entries.begin());
}

// Whether a group or stack node holds the tab (a split holds nothing itself).
template <DockTab Tab>
bool holds(const DockNode<Tab>& node, Tab tab) {
  if (const auto* group = std::get_if<DockTabs<Tab>>(&node.value)) return index_of(group->tabs, tab).has_value();
  if (const auto* stack = std::get_if<DockStack<Tab>>(&node.value)) return index_of(stack->entries, tab).has_value();
  return false;
}

// The first group or stack that holds the tab, depth first; Node is DockNode<Tab>, const or not.
template <DockTab Tab, class Node>
Node* find_holder(Node& root, Tab tab) {
  std::vector<Node*> todo{&root};
  for (std::size_t visited = 0; !todo.empty() && visited < dock_max_nodes; ++visited) {
    Node* node = todo.back();
    todo.pop_back();
    if (auto* split = std::get_if<DockSplit<Tab>>(&node->value)) {
      todo.push_back(&*split->second);
      todo.push_back(&*split->first);
    } else if (holds(*node, tab)) {
      return node;
    }
  }
  return nullptr;
}

// Where a tab joins a group: just after the target when beside (Center); else before the tab
// `place`, or at the end when place is none or not there.
template <DockTab Tab, class Items>
std::size_t insertion_index(const Items& items, std::size_t target_index, bool beside, Tab place) {
  if (beside) return target_index + 1;
  if (place == no_tab<Tab>) return items.size();
  return index_of(items, place).value_or(items.size());
}

// Removes the tab from a group's list; the active tab stays active where it is still there, else
// the tab now at the removed index (or the last one) is.
template <DockTab Tab>
std::optional<StackEntry<Tab>> remove_from_group(std::vector<Tab>& tabs, std::size_t& active, Tab tab) {
  const auto at = index_of(tabs, tab);
  if (!at) return std::nullopt;
  const std::size_t count = tabs.size();
  const bool active_stays = active < count && active != *at;
  tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(*at));
  if (active_stays) {
    if (active > *at) --active;
  } else {
    active = count == 1 ? 0 : std::min(*at, count - 2);
  }
  return StackEntry<Tab>{EntrySizeKind::Auto, 0, true, tab};
}

template <DockTab Tab>
DockNode<Tab> group_of(Tab tab) {
  return DockNode<Tab>{DockTabs<Tab>{0, {tab}}};
}

}  // namespace dock_detail

// Every tab of the tree depth first, then those of each floating group in order; at most 4,096
// tabs from at most 8,192 nodes and 4,096 floating groups.
template <DockTab Tab>
std::vector<Tab> list_dock_tabs(const DockState<Tab>& state) {
  std::vector<Tab> out;
  const auto add = [&](Tab tab) {
    if (out.size() < dock_max_tabs) out.push_back(tab);
  };
  if (state.root) {
    std::vector<const DockNode<Tab>*> todo{&*state.root};
    for (std::size_t visited = 0; !todo.empty() && visited < dock_max_nodes; ++visited) {
      const DockNode<Tab>* node = todo.back();
      todo.pop_back();
      if (const auto* split = std::get_if<DockSplit<Tab>>(&node->value)) {
        todo.push_back(&*split->second);
        todo.push_back(&*split->first);
      } else if (const auto* group = std::get_if<DockTabs<Tab>>(&node->value)) {
        for (Tab tab : group->tabs) add(tab);
      } else {
        for (const auto& entry : std::get<DockStack<Tab>>(node->value).entries) add(entry.tab);
      }
    }
  }
  const std::size_t groups = std::min(state.floating.size(), dock_max_floating_groups);
  for (std::size_t i = 0; i < groups; ++i)
    for (Tab tab : state.floating[i].tabs) add(tab);
  return out;
}

template <DockTab Tab>
bool layout_holds(const DockState<Tab>& state, std::type_identity_t<Tab> tab) {
  const auto tabs = list_dock_tabs(state);
  return std::find(tabs.begin(), tabs.end(), tab) != tabs.end();
}

template <DockTab Tab>
struct NodeRemoval {
  std::optional<DockNode<Tab>> node;       // what remains, none when nothing does
  std::optional<StackEntry<Tab>> removed;  // none when the node did not hold the tab
};

namespace dock_detail {

// Below the deepest level a valid layout has, nothing is looked at, so a broken layout cannot
// exhaust the stack.
template <DockTab Tab>
NodeRemoval<Tab> remove_below(DockNode<Tab> node, Tab tab, std::size_t depth) {
  if (depth > dock_max_depth) return {std::move(node), std::nullopt};
  if (auto* group = std::get_if<DockTabs<Tab>>(&node.value)) {
    if (group->tabs.empty()) return {};
    auto removed = remove_from_group(group->tabs, group->active, tab);
    if (group->tabs.empty()) return {std::nullopt, removed};
    return {std::move(node), removed};
  }
  if (auto* stack = std::get_if<DockStack<Tab>>(&node.value)) {
    if (stack->entries.empty()) return {};
    const auto at = index_of(stack->entries, tab);
    if (!at) return {std::move(node), std::nullopt};
    const StackEntry<Tab> removed = stack->entries[*at];
    stack->entries.erase(stack->entries.begin() + static_cast<std::ptrdiff_t>(*at));
    if (stack->entries.empty()) return {std::nullopt, removed};
    return {std::move(node), removed};
  }
  auto& split = std::get<DockSplit<Tab>>(node.value);
  auto first = remove_below(std::move(*split.first), tab, depth + 1);
  auto second = remove_below(std::move(*split.second), tab, depth + 1);
  const auto removed = first.removed ? first.removed : second.removed;
  if (first.node && second.node) {
    *split.first = std::move(*first.node);
    *split.second = std::move(*second.node);
    return {std::move(node), removed};
  }
  return {first.node ? std::move(first.node) : std::move(second.node), removed};
}

}  // namespace dock_detail

// Removes the tab from a node. A group or stack left empty, or empty already, goes; a split that
// loses one child becomes the other (its own size is lost). Both children of a split are
// processed, so empty groups anywhere below go too.
template <DockTab Tab>
NodeRemoval<Tab> node_remove_tab(DockNode<Tab> node, std::type_identity_t<Tab> tab) {
  return dock_detail::remove_below<Tab>(std::move(node), tab, 1);
}

// Removes the tab from the layout: from the tree, or else from the first floating group that
// holds it; then every empty floating group goes. None when the tab was nowhere.
template <DockTab Tab>
std::optional<StackEntry<Tab>> remove_tab(DockState<Tab>& state, std::type_identity_t<Tab> tab) {
  if (state.root) {
    auto removal = node_remove_tab(std::move(*state.root), tab);
    state.root = std::move(removal.node);
    if (removal.removed) return removal.removed;
  }
  std::optional<StackEntry<Tab>> removed;
  for (auto& group : state.floating) {
    removed = dock_detail::remove_from_group(group.tabs, group.active, tab);
    if (removed) break;
  }
  std::erase_if(state.floating, [](const FloatingGroup<Tab>& group) { return group.tabs.empty(); });
  return removed;
}

// Inserts the entry's tab relative to `target` in the tree: beside on a side, the target's group
// or stack becomes a split at half with a new group for the tab; else the tab joins it (a stack
// takes the entry as it is, a group makes the tab active). False when no group or stack holds the
// target, or when beside names no side.
template <DockTab Tab>
bool node_dock_tab(DockNode<Tab>& node, StackEntry<Tab> entry, std::type_identity_t<Tab> target, bool beside,
                   std::type_identity_t<Tab> place) {
  std::optional<DockSide> side;
  if (beside) {
    side = dock_side_of(place);
    if (!side) return false;
  }
  DockNode<Tab>* holder = dock_detail::find_holder(node, static_cast<Tab>(target));
  if (!holder) return false;
  if (side && *side != DockSide::Center) {
    DockNode<Tab> old = std::move(*holder);
    DockNode<Tab> fresh = dock_detail::group_of(entry.tab);
    const bool fresh_first = *side == DockSide::Left || *side == DockSide::Top;
    DockSplit<Tab> split;
    split.vertical = *side == DockSide::Top || *side == DockSide::Bottom;
    split.size_kind = SplitSizeKind::Fraction;
    split.size = 0.5f;
    *split.first = fresh_first ? std::move(fresh) : std::move(old);
    *split.second = fresh_first ? std::move(old) : std::move(fresh);
    *holder = DockNode<Tab>{std::move(split)};
    return true;
  }
  if (auto* group = std::get_if<DockTabs<Tab>>(&holder->value)) {
    const auto at = dock_detail::insertion_index(group->tabs, *dock_detail::index_of(group->tabs, static_cast<Tab>(target)),
                                                 beside, static_cast<Tab>(place));
    group->tabs.insert(group->tabs.begin() + static_cast<std::ptrdiff_t>(at), entry.tab);
    group->active = at;
    return true;
  }
  auto& entries = std::get<DockStack<Tab>>(holder->value).entries;
  const auto at = dock_detail::insertion_index(entries, *dock_detail::index_of(entries, static_cast<Tab>(target)),
                                               beside, static_cast<Tab>(place));
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
  return true;
}

// Inserts the entry's tab relative to `target` anywhere in the layout: floating groups first
// (they join, never split), then the tree.
template <DockTab Tab>
DockStatus dock_tab_at_target(DockState<Tab>& state, StackEntry<Tab> entry, std::type_identity_t<Tab> target,
                              bool beside, std::type_identity_t<Tab> place) {
  if (beside && !dock_side_of(place)) return std::unexpected(DockError::InvalidPlacement);
  for (auto& group : state.floating) {
    const auto at = dock_detail::index_of(group.tabs, static_cast<Tab>(target));
    if (!at) continue;
    if (beside && dock_side_of(place) != DockSide::Center) return std::unexpected(DockError::InvalidPlacement);
    const auto index = dock_detail::insertion_index(group.tabs, *at, beside, static_cast<Tab>(place));
    group.tabs.insert(group.tabs.begin() + static_cast<std::ptrdiff_t>(index), entry.tab);
    group.active = index;
    return {};
  }
  if (!state.root || !node_dock_tab(*state.root, std::move(entry), target, beside, place))
    return std::unexpected(DockError::MissingTarget);
  return {};
}

// Whether the first group (or stack) that holds `a` also holds `b`.
template <DockTab Tab>
bool tabs_share_group(const DockState<Tab>& state, std::type_identity_t<Tab> a, std::type_identity_t<Tab> b) {
  if (state.root) {
    if (const auto* holder = dock_detail::find_holder(*state.root, static_cast<Tab>(a)))
      return dock_detail::holds(*holder, static_cast<Tab>(b));
  }
  for (const auto& group : state.floating)
    if (dock_detail::index_of(group.tabs, static_cast<Tab>(a))) return dock_detail::index_of(group.tabs, static_cast<Tab>(b)).has_value();
  return false;
}

// Makes the tab the active one of its group, or opens its stack entry; false when not found.
template <DockTab Tab>
bool node_focus_tab(DockNode<Tab>& node, std::type_identity_t<Tab> tab) {
  DockNode<Tab>* holder = dock_detail::find_holder(node, static_cast<Tab>(tab));
  if (!holder) return false;
  if (auto* group = std::get_if<DockTabs<Tab>>(&holder->value)) {
    group->active = *dock_detail::index_of(group->tabs, static_cast<Tab>(tab));
  } else {
    auto& entries = std::get<DockStack<Tab>>(holder->value).entries;
    entries[*dock_detail::index_of(entries, static_cast<Tab>(tab))].open = true;
  }
  return true;
}

// The stack entry of the tab, for changing; null when the first holder is no stack.
template <DockTab Tab>
StackEntry<Tab>* find_stack_entry(DockNode<Tab>& node, std::type_identity_t<Tab> tab) {
  DockNode<Tab>* holder = dock_detail::find_holder(node, static_cast<Tab>(tab));
  if (!holder) return nullptr;
  auto* stack = std::get_if<DockStack<Tab>>(&holder->value);
  if (!stack) return nullptr;
  return &stack->entries[*dock_detail::index_of(stack->entries, static_cast<Tab>(tab))];
}

}  // namespace velk
