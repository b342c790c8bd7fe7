#pragma once
// The guarded ways to change a live layout: the layout is checked, the action is applied to a
// copy, the copy is checked, and only then does it replace the layout. A refused or failed action
// leaves the layout exactly as it was. The user's actions also pass the tabs' permissions.
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "dock/dock_action.h"
#include "dock/dock_apply.h"
#include "dock/dock_error.h"
#include "dock/dock_state.h"
#include "dock/dock_validate.h"

namespace velk {

// What the application lets the user do with a tab.
struct TabFlags {
  bool movable = true;       // dragged, moved into other groups, its floating group moved
  bool floatable = true;     // taken out into a floating group
  bool closable = true;      // closed
  bool accepts_tabs = true;  // other tabs may join the group or stack that holds it
  bool operator==(const TabFlags&) const = default;
};

template <DockTab Tab>
using TabFlagsOf = std::function<TabFlags(Tab)>;

namespace dock_detail {

template <DockTab Tab>
bool joins_target_group(bool beside, Tab place) {
  return !beside || dock_side_of(place) == DockSide::Center;
}

template <DockTab Tab>
DockStatus apply_to_copy(DockState<Tab>& state, const DockAction<Tab>& action) {
  DockState<Tab> copy = state;
  if (auto applied = apply_dock_action(copy, action); !applied) return applied;
  if (auto valid = validate_dock_state(copy); !valid) return valid;
  state = std::move(copy);
  return {};
}

}  // namespace dock_detail

// Whether the tabs' permissions let the user make this action.
template <DockTab Tab>
bool dock_action_allowed(const DockAction<Tab>& action, const TabFlagsOf<Tab>& flags_of) {
  const auto placement_allowed = [&](bool beside, Tab place, Tab tab, Tab target) {
    if (!flags_of(tab).movable) return false;
    return !dock_detail::joins_target_group(beside, place) || flags_of(target).accepts_tabs;
  };
  return std::visit(
      [&]<class A>(const A& a) {
        if constexpr (std::is_same_v<A, DockMove<Tab>> || std::is_same_v<A, DockOpenBeside<Tab>>) {
          return placement_allowed(a.beside, a.place, a.tab, a.target);
        } else if constexpr (std::is_same_v<A, DockFloat<Tab>>) {
          return flags_of(a.tab).floatable && flags_of(a.tab).movable;
        } else if constexpr (std::is_same_v<A, DockClose<Tab>>) {
          return flags_of(a.tab).closable;
        } else if constexpr (std::is_same_v<A, DockOpen<Tab>>) {
          return a.target == no_tab<Tab> || flags_of(a.target).accepts_tabs;
        } else if constexpr (std::is_same_v<A, DockSetFloatingRect<Tab>>) {
          return flags_of(a.tab).movable;
        } else {
          return true;  // focus, split and stack sizes, opening an entry
        }
      },
      action);
}

// For the application's own requests (start-up options, menus, the palette): no permissions.
template <DockTab Tab>
DockStatus dock_apply_from_app(DockState<Tab>& state, DockAction<std::type_identity_t<Tab>> action) {
  if (auto valid = validate_dock_state(state); !valid) return valid;
  return dock_detail::apply_to_copy(state, action);
}

// For a caller that gives the permissions itself (the dock area tries a drop this way).
template <DockTab Tab>
DockStatus dock_apply_with_filter(DockState<Tab>& state, DockAction<std::type_identity_t<Tab>> action,
                                  const TabFlagsOf<std::type_identity_t<Tab>>& flags_of) {
  if (auto valid = validate_dock_state(state); !valid) return valid;
  if (!dock_action_allowed(action, flags_of)) return std::unexpected(DockError::NotAllowed);
  return dock_detail::apply_to_copy(state, action);
}

}  // namespace velk
