#pragma once
// The only way to change a layout: one action at a time (applied by apply_dock_action, guarded by
// dock_guard.h). `place`, `target` and the tabs are the layout's tab ids; no_tab<Tab> is none.
#include <cstdint>
#include <variant>
#include <vector>

#include "dock/dock_state.h"

namespace velk {

// Move `tab` next to `target`. Not beside: `place` is the tab before which it goes in the
// target's group (none: at the end). Beside: `place` is a DockSide; Center goes just after the
// target in its group, another side splits the target's group.
template <DockTab Tab>
struct DockMove {
  bool beside = false;
  Tab place = no_tab<Tab>;
  Tab tab{};
  Tab target = no_tab<Tab>;
  bool operator==(const DockMove&) const = default;
};

// Take `tab` out of the layout into a new floating group.
template <DockTab Tab>
struct DockFloat {
  DockRect rect;
  Tab tab{};
  bool operator==(const DockFloat&) const = default;
};

template <DockTab Tab>
struct DockClose {
  Tab tab{};
  bool operator==(const DockClose&) const = default;
};

// Make `tab` visible: the active tab of its group, or its stack entry opened.
template <DockTab Tab>
struct DockFocus {
  Tab tab{};
  bool operator==(const DockFocus&) const = default;
};

// Put a tab that is not in the layout into the target's group, or focus it when it is there.
template <DockTab Tab>
struct DockOpen {
  Tab tab{};
  Tab target = no_tab<Tab>;
  bool operator==(const DockOpen&) const = default;
};

// Open with the placement of DockMove (a Move when the tab is already in the layout).
template <DockTab Tab>
struct DockOpenBeside {
  bool beside = false;
  Tab place = no_tab<Tab>;
  Tab tab{};
  Tab target = no_tab<Tab>;
  bool operator==(const DockOpenBeside&) const = default;
};

template <DockTab Tab>
struct DockSetFloatingRect {
  DockRect rect;
  Tab tab{};
  bool operator==(const DockSetFloatingRect&) const = default;
};

// Resize the split reached from the root by `path` (0: into `first`, 1: into `second`).
struct DockResizeSplit {
  std::vector<std::uint8_t> path;
  SplitSizeKind size_kind = SplitSizeKind::Fraction;
  float size = 0.5f;
  bool operator==(const DockResizeSplit&) const = default;
};

// Open or collapse the stack entry of `tab`.
template <DockTab Tab>
struct DockSetOpen {
  bool open = true;
  Tab tab{};
  bool operator==(const DockSetOpen&) const = default;
};

template <DockTab Tab>
struct DockSetStackSize {
  EntrySizeKind size_kind = EntrySizeKind::Auto;
  float size = 0;
  Tab tab{};
  bool operator==(const DockSetStackSize&) const = default;
};

template <DockTab Tab>
using DockAction = std::variant<DockMove<Tab>, DockFloat<Tab>, DockClose<Tab>, DockFocus<Tab>, DockOpen<Tab>,
                                DockOpenBeside<Tab>, DockSetFloatingRect<Tab>, DockResizeSplit, DockSetOpen<Tab>,
                                DockSetStackSize<Tab>>;

}  // namespace velk
