#pragma once
// The dock's layout: a tree of splits whose leaves are tab groups or stacks, and the floating
// groups above it. Plain values, generic over the tab id (an unsigned integer; its largest value
// stands for "no tab" in actions, 255 for one-byte ids). The layout is never written to a file.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "dock/box.h"

namespace velk {

template <class Tab>
concept DockTab = std::unsigned_integral<Tab> && !std::same_as<Tab, bool>;

// The id that stands for no tab in an action's `place` and `target`.
template <DockTab Tab>
inline constexpr Tab no_tab = std::numeric_limits<Tab>::max();

// What a split's `size` means.
enum class SplitSizeKind : std::uint32_t {
  Fraction = 0,     // the first child's share (0 to 1) of the length left after the separator
  FirstFixed = 1,   // the first child's length in points
  SecondFixed = 2,  // the second child's length in points
};

// What a stack entry's `size` means.
enum class EntrySizeKind : std::uint32_t {
  Auto = 0,   // the entry weighs the style's minimum pane size
  Fixed = 1,  // the entry weighs `size`
};

// Where a tab goes beside a target: into its group (Center) or a new group on one side.
enum class DockSide : std::uint8_t { Center = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

// A floating group's rectangle in points of the window.
struct DockRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const DockRect&) const = default;
};

template <DockTab Tab>
struct StackEntry {
  EntrySizeKind size_kind = EntrySizeKind::Auto;
  float size = 0;  // points, used only when Fixed
  bool open = true;
  Tab tab{};
  bool operator==(const StackEntry&) const = default;
};

template <DockTab Tab>
struct DockNode;

// A tab group: only the active tab's content shows.
template <DockTab Tab>
struct DockTabs {
  std::size_t active = 0;
  std::vector<Tab> tabs;
  bool operator==(const DockTabs&) const = default;
};

// A vertical stack of collapsible panels, top to bottom: every open entry's content shows.
template <DockTab Tab>
struct DockStack {
  std::vector<StackEntry<Tab>> entries;
  bool operator==(const DockStack&) const = default;
};

// Two children side by side (`first` on the left) or, when vertical, one above the other.
template <DockTab Tab>
struct DockSplit {
  bool vertical = false;
  HeapBox<DockNode<Tab>> first;
  HeapBox<DockNode<Tab>> second;
  SplitSizeKind size_kind = SplitSizeKind::Fraction;
  float size = 0.5f;
  bool operator==(const DockSplit&) const = default;
};

// A node of the tree; a default node is an empty tab group.
template <DockTab Tab>
struct DockNode {
  std::variant<DockTabs<Tab>, DockStack<Tab>, DockSplit<Tab>> value;
  bool operator==(const DockNode&) const = default;
};

template <DockTab Tab>
struct FloatingGroup {
  std::vector<Tab> tabs;
  std::size_t active = 0;
  DockRect rect;
  bool operator==(const FloatingGroup&) const = default;
};

template <DockTab Tab>
struct DockState {
  std::vector<FloatingGroup<Tab>> floating;  // later entries are newer
  std::optional<DockNode<Tab>> root;         // absent when nothing is docked
  bool operator==(const DockState&) const = default;
};

// The limits a valid layout keeps; they bound every walk over an untrusted one.
inline constexpr std::size_t dock_max_floating_groups = 4096;
inline constexpr std::size_t dock_max_depth = 64;  // the root is level 1
inline constexpr std::size_t dock_max_nodes = 8192;
inline constexpr std::size_t dock_max_tabs = 4096;  // per group, per stack and in the whole layout
inline constexpr std::size_t dock_max_path_steps = 63;
inline constexpr float dock_max_length = 1'000'000.0f;

// The side a `place` names when a tab goes beside its target, or none for another value.
template <DockTab Tab>
constexpr std::optional<DockSide> dock_side_of(Tab place) {
  if (place > static_cast<Tab>(DockSide::Bottom)) return std::nullopt;
  return static_cast<DockSide>(place);
}

template <DockTab Tab>
constexpr Tab dock_place(DockSide side) {
  return static_cast<Tab>(side);
}

}  // namespace velk
