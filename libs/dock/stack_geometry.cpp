/*
 * Divides a stack's rectangle into header strips and open bodies, and turns a drag between two
 * open entries into a new pair of weights. stack_layout adds up the weights of the open entries
 * and returns that sum with the height left for bodies. drag_stack_handle divides the two to get
 * points per weight, so it needs the layout built from the same panes.
 */
#include "dock/stack_geometry.h"

#include <algorithm>
#include <cmath>

namespace velk {

// std::fmax passes over a NaN, so a Fixed size that is not a number also ends up as 1.
float stack_entry_weight(EntrySizeKind kind, float size, float min_pane) {
  return std::fmax(kind == EntrySizeKind::Fixed ? size : min_pane, 1.0f);
}

StackLayout stack_layout(const ScreenRect& rect, std::span<const StackPane> panes, float header_height) {
  StackLayout layout;
  const std::size_t count = panes.size();
  if (count == 0) return layout;
  const float height = rect.height();
  // When the full headers do not fit, they split the height evenly: three entries in 60 points get
  // 20 each instead of 26.
  const float header = std::min(header_height, height / static_cast<float>(count));
  layout.body_space = std::max(0.0f, height - std::min(static_cast<float>(count) * header_height, height));
  for (const auto& pane : panes)
    if (pane.open) layout.open_weight += pane.weight;
  // Adding up floats can carry y slightly past the bottom, so each edge is held at rect.y1.
  const auto capped = [&](float y) { return std::min(y, rect.y1); };
  float y = rect.y0;
  std::optional<std::size_t> open_above;
  for (std::size_t i = 0; i < count; ++i) {
    StackPaneShape shape;
    shape.header = {rect.x0, capped(y), rect.x1, capped(y + header)};
    y += header;
    if (panes[i].open && layout.open_weight > 0) {
      const auto body = static_cast<float>(panes[i].weight * layout.body_space / layout.open_weight);
      shape.body = ScreenRect{rect.x0, capped(y), rect.x1, capped(y + body)};
      y += body;
    }
    if (panes[i].open) {
      // The handle pairs this entry with the nearest open one above. Collapsed entries between
      // them are skipped, and their headers lie below the handle.
      if (open_above) {
        const auto& above = layout.panes[*open_above];
        const float edge = above.body ? above.body->y1 : above.header.y1;
        layout.handles.push_back({*open_above, i, {rect.x0, edge - 1, rect.x1, edge + 1}});
      }
      open_above = i;
    }
    layout.panes.push_back(shape);
  }
  return layout;
}

std::optional<StackHandleDrag> drag_stack_handle(const StackLayout& layout, std::span<const StackPane> panes,
                                                 const StackHandle& handle, const SizeLimits& upper_limits,
                                                 const SizeLimits& lower_limits, float min_pane, float drag) {
  if (handle.upper >= panes.size() || handle.lower >= panes.size() || !std::isfinite(drag)) return std::nullopt;
  if (!(layout.open_weight > 0)) return std::nullopt;
  // With no height left for bodies this is 0, and a drag could not be turned into weight.
  const auto per_weight = static_cast<float>(layout.body_space / layout.open_weight);
  if (!std::isfinite(per_weight) || per_weight <= 0) return std::nullopt;
  const float upper = std::fmax(panes[handle.upper].weight, 1.0f);
  const float lower = std::fmax(panes[handle.lower].weight, 1.0f);
  const float pair = upper + lower;
  const float pair_height = per_weight * pair;
  float upper_min = std::fmax(upper_limits.min_height, min_pane);
  float lower_min = std::fmax(lower_limits.min_height, min_pane);
  // Minimums too large for the pair shrink in proportion: 150 and 150 in 200 points become 100
  // each.
  if (upper_min + lower_min > pair_height) {
    const float scale = pair_height / std::fmax(upper_min + lower_min, 1.0f);
    upper_min *= scale;
    lower_min *= scale;
  }
  StackHandleDrag out;
  // Each maximum is raised to at least its minimum, so neither entry's limits are inverted.
  out.range = first_length_range(pair_height, upper_min, std::fmax(upper_limits.max_height, upper_min), lower_min,
                                 std::fmax(lower_limits.max_height, lower_min));
  out.value = per_weight * upper;
  const float height = std::fmin(out.range.hi, std::fmax(out.range.lo, out.value + drag));
  // Only the change in height is converted, so a drag that moves nothing returns the upper weight
  // exactly.
  const float weight = (height - out.value) / per_weight + upper;
  // Leaves the lower entry a weight of at least 1 and keeps both weights within dock_max_length.
  out.upper_weight = std::fmin(std::fmax(weight, std::fmax(pair - dock_max_length, 1.0f)), std::fmin(pair - 1, dock_max_length));
  out.lower_weight = pair - out.upper_weight;
  return out;
}

}  // namespace velk
