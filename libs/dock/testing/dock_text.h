/*
 * Builds dock nodes, entries and states from short calls, and writes a node or a whole state as
 * one line of text. The builders nest, so the result of one can be an argument of the next. On the
 * way back, dock_state_text writes the root and then the floating groups, while dock_node_text
 * calls itself for both children of a split. Sizes and positions go through dock_number_text.
 */
#pragma once
// Layouts for tests: short builders, and a text of a whole layout that differs whenever any bit
// of it does (a NaN shows its bits), so "unchanged" is a comparison of two texts.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "dock/dock_action.h"
#include "dock/dock_state.h"

namespace velk::test {

// The builders check nothing, so a test can also make a layout that breaks the dock's rules, such
// as an active index past the last tab.
template <DockTab Tab>
struct DockBuild {
  using Node = DockNode<Tab>;
  using Entry = StackEntry<Tab>;

  // `active` is a position in the list, not a tab id.
  static Node tabs(std::vector<Tab> tabs, std::size_t active = 0) { return {DockTabs<Tab>{active, std::move(tabs)}}; }
  static Node stack(std::vector<Entry> entries) { return {DockStack<Tab>{std::move(entries)}}; }
  static Entry fixed(Tab tab, float size, bool open = true) { return {EntrySizeKind::Fixed, size, open, tab}; }
  // An Auto entry stores size 0, which the text shows as "A0".
  static Entry automatic(Tab tab, bool open = true) { return {EntrySizeKind::Auto, 0, open, tab}; }

  // A new DockSplit already holds both child nodes, so the children are moved into them rather
  // than allocated here.
  static Node split(bool vertical, Node first, Node second, SplitSizeKind kind, float size) {
    DockSplit<Tab> s;
    s.vertical = vertical;
    *s.first = std::move(first);
    *s.second = std::move(second);
    s.size_kind = kind;
    s.size = size;
    return {std::move(s)};
  }
  static Node hsplit(Node first, Node second, SplitSizeKind kind = SplitSizeKind::Fraction, float size = 0.5f) {
    return split(false, std::move(first), std::move(second), kind, size);
  }
  static Node vsplit(Node first, Node second, SplitSizeKind kind = SplitSizeKind::Fraction, float size = 0.5f) {
    return split(true, std::move(first), std::move(second), kind, size);
  }

  static FloatingGroup<Tab> floating(std::vector<Tab> tabs, std::size_t active = 0,
                                     DockRect rect = {10, 20, 300, 200}) {
    return {std::move(tabs), active, rect};
  }

  // The root comes first here for easy reading, although DockState itself lists the floating
  // groups first.
  static DockState<Tab> state(Node root, std::vector<FloatingGroup<Tab>> floating = {}) {
    return {std::move(floating), std::move(root)};
  }
  static DockState<Tab> floating_only(std::vector<FloatingGroup<Tab>> floating) {
    return {std::move(floating), std::nullopt};
  }

  static Tab side(DockSide s) { return dock_place<Tab>(s); }
};

// Plain formatting would hide a NaN's payload, so its bits are written in hex, as in
// "nan:7fc00000". For other values fmt writes the shortest text that reads back as the same float,
// so two different values give different texts.
inline std::string dock_number_text(float value) {
  if (std::isnan(value)) return fmt::format("nan:{:08x}", std::bit_cast<std::uint32_t>(value));
  return fmt::format("{}", value);
}

// tabs({1, 4}) gives "tabs(a0:1,4)", where a0 is the active position. A node that is neither tabs
// nor a stack must be a split, or std::get throws.
template <DockTab Tab>
std::string dock_node_text(const DockNode<Tab>& node) {
  if (const auto* group = std::get_if<DockTabs<Tab>>(&node.value)) {
    std::string out = fmt::format("tabs(a{}:", group->active);
    // The unary plus promotes a one-byte tab to int, so it is written as a number.
    for (std::size_t i = 0; i < group->tabs.size(); ++i) out += fmt::format("{}{}", i ? "," : "", +group->tabs[i]);
    return out + ")";
  }
  if (const auto* stack = std::get_if<DockStack<Tab>>(&node.value)) {
    std::string out = "stack(";
    for (std::size_t i = 0; i < stack->entries.size(); ++i) {
      const auto& e = stack->entries[i];
      // The size is written for Auto entries too, so a change in an unused size still shows.
      out += fmt::format("{}{}{}{}{}", i ? "," : "", +e.tab, e.size_kind == EntrySizeKind::Fixed ? " F" : " A",
                         dock_number_text(e.size), e.open ? "" : " shut");
      // An unknown kind is written as "A" above, and its number is added here to tell it from a
      // real Auto.
      if (e.size_kind != EntrySizeKind::Fixed && e.size_kind != EntrySizeKind::Auto)
        out += fmt::format(" kind{}", static_cast<std::uint32_t>(e.size_kind));
    }
    return out + ")";
  }
  const auto& split = std::get<DockSplit<Tab>>(node.value);
  return fmt::format("{}({} {}: {} | {})", split.vertical ? "vsplit" : "hsplit",
                     static_cast<std::uint32_t>(split.size_kind), dock_number_text(split.size),
                     dock_node_text(*split.first), dock_node_text(*split.second));
}

// A missing root reads "none". A floating group follows as " float(a0:2 @10,20,300,200)", with its
// position before its size.
template <DockTab Tab>
std::string dock_state_text(const DockState<Tab>& state) {
  std::string out = state.root ? dock_node_text(*state.root) : "none";
  for (const auto& group : state.floating) {
    out += fmt::format(" float(a{}:", group.active);
    for (std::size_t i = 0; i < group.tabs.size(); ++i) out += fmt::format("{}{}", i ? "," : "", +group.tabs[i]);
    out += fmt::format(" @{},{},{},{})", dock_number_text(group.rect.x), dock_number_text(group.rect.y),
                       dock_number_text(group.rect.width), dock_number_text(group.rect.height));
  }
  return out;
}

}  // namespace velk::test
