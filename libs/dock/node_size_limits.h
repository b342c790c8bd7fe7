/*
 * Works out the limits of a node from the bottom up: a group or stack combines those its tabs
 * report through the context, and a split combines those of its two children. Along the direction
 * a split divides, sizes add up with the gap between them; across it, the larger minimum and the
 * smaller maximum count. Where a minimum and a maximum conflict, the minimum wins and the maximum
 * is raised to it. The recursion stops below dock_max_depth.
 */
#pragma once
// How small and how large each node of the tree may be, from the style and the tabs' own limits.
// Where the larger or the smaller of two values is taken, a NaN is passed over.
#include <cmath>
#include <cstddef>
#include <functional>

#include "dock/dock_geometry.h"
#include "dock/dock_guard.h"
#include "dock/dock_state.h"
#include "dock/dock_style.h"

namespace velk {

template <DockTab Tab>
struct DockContext {
  // Held by reference, so the style must outlive the context.
  const DockStyle& style;
  // This and flags must be set before a tree with tabs is measured, since calling an empty
  // std::function throws.
  std::function<SizeLimits(Tab)> size_limits;
  std::function<TabFlags(Tab)> flags;
};

namespace dock_detail {

inline SizeLimits raised_and_capped(SizeLimits limits) {
  // Raising comes before capping: a minimum of 500 with a maximum of 300 gives 500 for both, and a
  // minimum above dock_max_length leaves both at that length.
  limits.max_width = std::fmax(limits.max_width, limits.min_width);
  limits.max_height = std::fmax(limits.max_height, limits.min_height);
  limits.min_width = std::fmin(limits.min_width, dock_max_length);
  limits.min_height = std::fmin(limits.min_height, dock_max_length);
  limits.max_width = std::fmin(limits.max_width, dock_max_length);
  limits.max_height = std::fmin(limits.max_height, dock_max_length);
  return limits;
}

}  // namespace dock_detail

template <DockTab Tab>
SizeLimits node_size_limits(const DockContext<Tab>& context, const DockNode<Tab>& node, std::size_t depth = 1) {
  const DockStyle& style = context.style;
  if (depth > dock_max_depth) return {};  // deeper than a valid layout: not looked at
  if (const auto* group = std::get_if<DockTabs<Tab>>(&node.value)) {
    // An empty group asks for no pane, only the height of its header.
    if (group->tabs.empty()) return {0, style.header_height, dock_max_length, dock_max_length};
    SizeLimits out{style.min_pane, style.min_pane, dock_max_length, dock_max_length};
    for (Tab tab : group->tabs) {
      const SizeLimits own = context.size_limits(tab);
      // The tabs share one pane, so it has to suit the most demanding: minimum widths of 100 and
      // 250 give 250, if min_pane is no larger.
      out.min_width = std::fmax(out.min_width, own.min_width);
      out.min_height = std::fmax(out.min_height, own.min_height);
      out.max_width = std::fmin(out.max_width, own.max_width);
      out.max_height = std::fmin(out.max_height, own.max_height);
    }
    // Done while the heights are still those of the content alone; the bar's height is then added
    // to minimum and maximum alike.
    out.max_width = std::fmax(out.max_width, out.min_width);
    out.max_height = std::fmax(out.max_height, out.min_height);
    // A lone tab that allows nothing draws no tab bar.
    const bool bar = !(group->tabs.size() == 1 && context.flags(group->tabs[0]) == TabFlags{false, false, false, false});
    if (bar) {
      out.min_height = std::fmin(out.min_height + style.header_height, dock_max_length);
      out.max_height = std::fmin(out.max_height + style.header_height, dock_max_length);
    }
    return out;
  }
  if (const auto* stack = std::get_if<DockStack<Tab>>(&node.value)) {
    if (stack->entries.empty()) return {};
    // The height starts at 0 because the entries add to it one by one. The maximum height stays at
    // dock_max_length, as the tabs' own maximum heights are not used in a stack.
    SizeLimits out{style.min_pane, 0, dock_max_length, dock_max_length};
    for (const auto& entry : stack->entries) {
      const SizeLimits own = context.size_limits(entry.tab);
      out.min_width = std::fmax(out.min_width, own.min_width);
      out.max_width = std::fmin(out.max_width, own.max_width);
      out.min_height += style.header_height;
      // A shut entry counts with its header only. With a header of 20 and min_pane 80, three
      // entries of which one is open with a minimum of 50 need 3 * 20 + 80 = 140.
      if (entry.open) out.min_height += std::fmax(own.min_height, style.min_pane);
    }
    out.max_width = std::fmax(out.max_width, out.min_width);
    out.min_width = std::fmin(out.min_width, dock_max_length);
    out.min_height = std::fmin(out.min_height, dock_max_length);
    return out;
  }
  const auto& split = std::get<DockSplit<Tab>>(node.value);
  const SizeLimits a = node_size_limits(context, *split.first, depth + 1);
  const SizeLimits b = node_size_limits(context, *split.second, depth + 1);
  SizeLimits out;
  if (split.vertical) {
    // Children one above the other: minimum heights of 100 and 150 with a gap of 4 need 254, while
    // minimum widths of 200 and 300 need 300.
    out = {std::fmax(a.min_width, b.min_width), a.min_height + b.min_height + style.gap,
           std::fmin(a.max_width, b.max_width), a.max_height + b.max_height + style.gap};
  } else {
    out = {a.min_width + b.min_width + style.gap, std::fmax(a.min_height, b.min_height),
           a.max_width + b.max_width + style.gap, std::fmin(a.max_height, b.max_height)};
  }
  // Needed because two children that may each grow to dock_max_length add up to more than it, and
  // because one child's minimum across the split can exceed the other's maximum.
  return dock_detail::raised_and_capped(out);
}

}  // namespace velk
