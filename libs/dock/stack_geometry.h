#pragma once
// How a stack shares its height among its entries, and how a drag of the handle between two open
// entries becomes their new sizes. Only the pair dragged changes: its total weight stays, so the
// other entries keep their place.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "dock/dock_geometry.h"
#include "dock/dock_state.h"

namespace velk {

// An entry's share of the stack's body height: its size when Fixed, the style's minimum pane
// size when Auto, at least 1.
float stack_entry_weight(EntrySizeKind kind, float size, float min_pane);

struct StackPane {
  bool open = true;
  float weight = 1;
};

template <DockTab Tab>
std::vector<StackPane> stack_panes(const DockStack<Tab>& stack, float min_pane) {
  std::vector<StackPane> panes;
  for (const auto& entry : stack.entries)
    panes.push_back({entry.open, stack_entry_weight(entry.size_kind, entry.size, min_pane)});
  return panes;
}

struct StackPaneShape {
  ScreenRect header;
  std::optional<ScreenRect> body;  // none for a collapsed entry
};

// The resize handle between two open entries, 2 points high on the upper body's bottom edge.
struct StackHandle {
  std::size_t upper = 0;
  std::size_t lower = 0;
  ScreenRect rect;
};

struct StackLayout {
  std::vector<StackPaneShape> panes;
  std::vector<StackHandle> handles;
  float body_space = 0;     // the height left for the open bodies
  double open_weight = 0;   // the open entries' weights together
};

StackLayout stack_layout(const ScreenRect& rect, std::span<const StackPane> panes, float header_height);

// A drag of the handle between the entries `upper` and `lower`: the handle's value (the upper
// body's height), its range, and the two new Fixed weights.
struct StackHandleDrag {
  float value = 0;
  LengthRange range;
  float upper_weight = 0;
  float lower_weight = 0;
};

std::optional<StackHandleDrag> drag_stack_handle(const StackLayout& layout, std::span<const StackPane> panes,
                                                 const StackHandle& handle, const SizeLimits& upper_limits,
                                                 const SizeLimits& lower_limits, float min_pane, float drag);

}  // namespace velk
