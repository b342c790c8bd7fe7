/*
 * Hands the action to the apply_action overload for its type; the overload checks the request,
 * edits the docked tree (state.root) or the floating groups, and returns an empty status or a
 * DockError. Docked and floating tabs are held apart, so an overload looks in the root, in the
 * groups or in both, and a tab found only in the place it does not search counts as missing. Open
 * and OpenBeside first ask whether the layout already holds the tab and then become Focus and
 * Move, which keeps them from adding it twice.
 */
#pragma once
// Applies one action to a layout in place. On an error the layout may be half changed (a Move
// whose tab came out but whose target cannot take it), so callers apply to a copy: see
// dock_guard.h.
#include <type_traits>
#include <utility>
#include <variant>

#include "dock/dock_action.h"
#include "dock/dock_error.h"
#include "dock/dock_rules.h"
#include "dock/dock_state.h"
#include "dock/dock_tree.h"

namespace velk {

namespace dock_detail {

inline DockStatus dock_fail(DockError error) { return std::unexpected(error); }

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockFocus<Tab>& a) {
  // node_focus_tab makes the change itself when it finds the tab, so a hit in the root ends the
  // search.
  if (state.root && node_focus_tab(*state.root, a.tab)) return {};
  for (auto& group : state.floating) {
    if (const auto at = index_of(group.tabs, a.tab)) {
      group.active = *at;
      return {};
    }
  }
  return dock_fail(DockError::MissingPanel);
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockMove<Tab>& a) {
  // This has to be refused before remove_tab: a tab that is its own target would be gone when the
  // target is looked up.
  if (a.tab == a.target) return dock_fail(DockError::InvalidPlacement);
  if (a.beside && !dock_side_of(a.place)) return dock_fail(DockError::InvalidPlacement);
  if (!layout_holds(state, a.target)) return dock_fail(DockError::MissingTarget);
  if (!a.beside && a.place != no_tab<Tab>) {
    if (a.place == a.tab) {
      // Before itself: nothing to do where it already is, nonsense elsewhere.
      if (tabs_share_group(state, a.tab, a.target)) return {};
      return dock_fail(DockError::InvalidPlacement);
    }
    // `place` must sit in the target's group: with 1,2,3 docked and 6 floating, moving 1 before 6
    // at target 2 is refused.
    if (!tabs_share_group(state, a.place, a.target)) return dock_fail(DockError::MissingTarget);
  }
  // The whole entry is taken, not just the id, so a fixed size and a collapse go along into
  // another stack.
  auto entry = remove_tab(state, a.tab);
  if (!entry) return dock_fail(DockError::MissingPanel);
  return dock_tab_at_target(state, *entry, a.target, a.beside, a.place);
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockFloat<Tab>& a) {
  if (!floating_rect_ok(a.rect)) return dock_fail(DockError::InvalidGeometry);
  if (!remove_tab(state, a.tab)) return dock_fail(DockError::MissingPanel);
  // Only the id enters the new group, at the back of the list; a stack entry's size and collapse
  // are dropped.
  state.floating.push_back(FloatingGroup<Tab>{{a.tab}, 0, a.rect});
  return {};
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockClose<Tab>& a) {
  if (!remove_tab(state, a.tab)) return dock_fail(DockError::MissingPanel);
  return {};
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockOpen<Tab>& a) {
  if (layout_holds(state, a.tab)) return apply_action(state, DockFocus<Tab>{a.tab});
  // No target is accepted only while there is no docked tree, even if floating groups exist; the
  // tab then becomes the root group.
  if (a.target == no_tab<Tab>) {
    if (state.root) return dock_fail(DockError::MissingTarget);
    state.root = group_of(a.tab);
    return {};
  }
  for (auto& group : state.floating) {
    if (index_of(group.tabs, a.target)) {
      group.tabs.push_back(a.tab);
      group.active = group.tabs.size() - 1;
      return {};
    }
  }
  const StackEntry<Tab> entry{EntrySizeKind::Auto, 0, true, a.tab};
  if (!state.root || !node_dock_tab(*state.root, entry, a.target, false, no_tab<Tab>))
    return dock_fail(DockError::MissingTarget);
  return {};
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockOpenBeside<Tab>& a) {
  if (layout_holds(state, a.tab)) return apply_action(state, DockMove<Tab>{a.beside, a.place, a.tab, a.target});
  if (!a.beside && a.place != no_tab<Tab> && !tabs_share_group(state, a.place, a.target))
    return dock_fail(DockError::MissingTarget);
  return dock_tab_at_target(state, StackEntry<Tab>{EntrySizeKind::Auto, 0, true, a.tab}, a.target, a.beside, a.place);
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockSetFloatingRect<Tab>& a) {
  if (!floating_rect_ok(a.rect)) return dock_fail(DockError::InvalidGeometry);
  for (auto& group : state.floating) {
    if (index_of(group.tabs, a.tab)) {
      group.rect = a.rect;
      return {};
    }
  }
  return dock_fail(DockError::MissingPanel);
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockResizeSplit& a) {
  // Path {1} resizes the split in the root's `second`, an empty path the root itself; a step above
  // 1, or one through a group or stack, finds no target.
  if (a.path.size() > dock_max_path_steps) return dock_fail(DockError::LimitExceeded);
  if (!split_size_ok(a.size_kind, a.size)) return dock_fail(DockError::InvalidGeometry);
  if (!state.root) return dock_fail(DockError::MissingTarget);
  DockNode<Tab>* node = &*state.root;
  for (const auto step : a.path) {
    auto* split = std::get_if<DockSplit<Tab>>(&node->value);
    if (!split || step > 1) return dock_fail(DockError::MissingTarget);
    node = step == 0 ? &*split->first : &*split->second;
  }
  auto* split = std::get_if<DockSplit<Tab>>(&node->value);
  if (!split) return dock_fail(DockError::MissingTarget);
  split->size_kind = a.size_kind;
  split->size = a.size;
  return {};
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockSetOpen<Tab>& a) {
  // Only the root is searched: floating groups hold plain tab ids, without entries to open.
  if (!state.root) return dock_fail(DockError::MissingPanel);
  auto* entry = find_stack_entry(*state.root, a.tab);
  if (!entry) return dock_fail(DockError::MissingPanel);
  entry->open = a.open;
  return {};
}

template <DockTab Tab>
DockStatus apply_action(DockState<Tab>& state, const DockSetStackSize<Tab>& a) {
  if (!entry_size_ok(a.size_kind, a.size)) return dock_fail(DockError::InvalidGeometry);
  if (!state.root) return dock_fail(DockError::MissingPanel);
  auto* entry = find_stack_entry(*state.root, a.tab);
  if (!entry) return dock_fail(DockError::MissingPanel);
  entry->size_kind = a.size_kind;
  entry->size = a.size;
  return {};
}

}  // namespace dock_detail

// type_identity_t keeps the action out of deduction: Tab comes from the state alone, and a bare
// DockMove<Tab> converts to the variant.
template <DockTab Tab>
DockStatus apply_dock_action(DockState<Tab>& state, const DockAction<std::type_identity_t<Tab>>& action) {
  return std::visit([&](const auto& a) { return dock_detail::apply_action<Tab>(state, a); }, action);
}

}  // namespace velk
