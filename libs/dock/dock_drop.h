#pragma once
// Where a dragged tab would land: the drop areas the dock area records while drawing, the target
// the pointer is over, and the one action a release makes. Plain decisions over rectangles, so
// every case is a table; the dock area only records, paints and stores the drag.
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "dock/dock_action.h"
#include "dock/dock_geometry.h"
#include "dock/dock_guard.h"
#include "dock/dock_state.h"

namespace velk {

// One header of a drop area; a tab hidden in the overflow menu has an empty rectangle.
template <DockTab Tab>
struct HeaderSlot {
  Tab tab{};
  ScreenRect rect;
  bool operator==(const HeaderSlot&) const = default;
};

// A group, a stack entry or a floating group as drawn this frame.
template <DockTab Tab>
struct DropArea {
  bool has_tab_bar = false;
  ScreenRect rect;  // the whole area
  ScreenRect tab_bar_rect;
  std::vector<HeaderSlot<Tab>> headers;
  bool docked = true;    // false inside floating groups
  bool accepts = false;  // the area's tab accepts other tabs
  Tab tab{};             // a group's active tab, or the entry's tab
  bool operator==(const DropArea&) const = default;
};

// A tab being dragged from its header.
template <DockTab Tab>
struct TabDrag {
  ScreenPoint press;
  ScreenRect source;  // the group or stack entry it was dragged from
  ScreenPoint grab;   // the pointer's offset within the header at the press
  Tab tab{};
  bool operator==(const TabDrag&) const = default;
};

// A floating group being moved by its handle: its first tab and where it was when the move began.
template <DockTab Tab>
struct GroupDrag {
  Tab tab{};
  DockRect rect;
  bool operator==(const GroupDrag&) const = default;
};

template <DockTab Tab>
struct DropTarget {
  DockMove<Tab> move;
  ScreenRect preview;                     // the area a drop fills (the whole area for a tab bar)
  std::optional<ScreenRect> insertion;    // the line in a tab bar where the tab would go
  bool operator==(const DropTarget&) const = default;
};

inline bool rect_contains(const ScreenRect& rect, ScreenPoint p) {
  return p.x >= rect.x0 && p.x <= rect.x1 && p.y >= rect.y0 && p.y <= rect.y1;
}

inline constexpr std::size_t drop_area_max_headers = 4096;

// The target under the pointer. Areas drawn later lie on top (floating groups last), and the
// topmost area holding the pointer decides alone: when it refuses, the areas below are not tried.
template <DockTab Tab>
std::optional<DropTarget<Tab>> find_drop_target(std::span<const DropArea<Tab>> areas, ScreenPoint pointer, Tab dragged) {
  for (std::size_t i = areas.size(); i-- > 0;) {
    const DropArea<Tab>& area = areas[i];
    if (!rect_acceptable(area.rect) || !rect_contains(area.rect, pointer)) continue;
    if (area.headers.size() > drop_area_max_headers) return std::nullopt;
    std::optional<Tab> target;
    if (area.tab != dragged) {
      target = area.tab;
    } else {
      for (const auto& slot : area.headers)
        if (slot.tab != dragged) {
          target = slot.tab;
          break;
        }
    }
    if (!target) return std::nullopt;

    if (area.has_tab_bar && rect_contains(area.tab_bar_rect, pointer)) {
      if (!area.accepts) return std::nullopt;
      const ScreenRect& bar = area.tab_bar_rect;
      Tab place = no_tab<Tab>;
      std::optional<float> line;
      for (const auto& slot : area.headers) {
        if (!rect_acceptable(slot.rect)) continue;  // hidden in the overflow menu
        if ((slot.rect.x0 + slot.rect.x1) / 2 > pointer.x) {
          place = slot.tab;
          line = slot.rect.x0;
          break;
        }
        line = slot.rect.x1;  // after the last shown header, unless a later one is right of the pointer
      }
      const float x = std::fmin(std::fmax(line.value_or(bar.x0), bar.x0), bar.x1);
      const ScreenRect insertion{std::fmax(x - 1, bar.x0), bar.y0, std::fmin(x + 1, bar.x1), bar.y1};
      return DropTarget<Tab>{{false, place, dragged, *target}, area.rect, insertion};
    }

    const std::optional<DockSide> zone =
        area.docked ? hit_drop_zone(area.rect, 0, pointer) : std::optional<DockSide>(DockSide::Center);
    if (!zone) return std::nullopt;
    if (*zone == DockSide::Center) {
      if (!area.accepts) return std::nullopt;
      for (const auto& slot : area.headers)
        if (slot.tab == dragged) return std::nullopt;
    }
    const std::optional<ScreenRect> preview = drop_preview_rect(area.rect, *zone);
    if (!preview) return std::nullopt;
    return DropTarget<Tab>{{true, dock_place<Tab>(*zone), dragged, *target}, *preview, std::nullopt};
  }
  return std::nullopt;
}

// The window a tab dropped outside every area would make: the size of the area it came from, at
// the pointer less the grab offset, kept on screen.
template <DockTab Tab>
ScreenRect floating_drop_rect(const TabDrag<Tab>& drag, ScreenPoint pointer, const ScreenRect& screen) {
  const float x = pointer.x - drag.grab.x, y = pointer.y - drag.grab.y;
  return clamp_rect_into({x, y, x + drag.source.width(), y + drag.source.height()}, screen);
}

// What a release makes of the drag, none for a press that barely moved.
template <DockTab Tab>
std::optional<DockAction<Tab>> tab_release_action(const TabDrag<Tab>& drag, ScreenPoint pointer,
                                                  const std::optional<DropTarget<Tab>>& target, bool floatable,
                                                  bool in_floating_group, const ScreenRect& screen) {
  if (std::hypot(pointer.x - drag.press.x, pointer.y - drag.press.y) < 2) return std::nullopt;
  if (target) return DockAction<Tab>{target->move};
  if (floatable && (!rect_contains(drag.source, pointer) || in_floating_group))
    return DockAction<Tab>{DockFloat<Tab>{dock_rect_of(floating_drop_rect(drag, pointer, screen)), drag.tab}};
  return std::nullopt;
}

// Only drops that would succeed are offered: the action is tried on a copy first.
template <DockTab Tab>
bool dock_action_would_apply(const DockState<Tab>& state, const DockAction<Tab>& action, const TabFlagsOf<Tab>& flags) {
  DockState<Tab> copy = state;
  return dock_apply_with_filter<Tab>(copy, action, flags).has_value();
}

// The floating groups' extent: the largest right and bottom edges of the usable rectangles and
// the starting size, at most `limit`. A rectangle that is not finite, empty or too large counts
// for nothing.
template <DockTab Tab>
ScreenPoint floating_extent(const DockState<Tab>& state, ScreenPoint start, ScreenPoint limit) {
  ScreenPoint out = start;
  for (const auto& group : state.floating) {
    const ScreenRect r = screen_rect_of(group.rect);
    if (!rect_acceptable(r)) continue;
    out.x = std::fmax(out.x, r.x1);
    out.y = std::fmax(out.y, r.y1);
  }
  return {std::fmin(out.x, limit.x), std::fmin(out.y, limit.y)};
}

}  // namespace velk
