/*
 * Reduces the built parts of one object to their enclosing box, then reads that box along the
 * given wall to get a countertop's extent, top height and distance from the wall.
 */
#include "core/design/countertop_spans.h"

#include <algorithm>

namespace velk {

std::optional<Box> unit_bounds(std::span<const BuiltPart> parts, Id object) {
  std::optional<Box> box;
  for (const BuiltPart& p : parts) {
    if (p.object != object) continue;
    Point lo = p.box_origin, hi = p.box_origin;
    for (int k = 0; k < 3; ++k) hi[k] += p.box_size[k];
    if (!box) {
      box = Box{lo, hi};
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      box->lo[k] = std::min(box->lo[k], lo[k]);
      box->hi[k] = std::max(box->hi[k], hi[k]);
    }
  }
  return box;
}

std::optional<TopSpan> countertop_span(std::span<const BuiltPart> parts, const SharedList<Countertop>& countertops,
                                       const Wall& wall, const Point& origin, Id id) {
  const std::optional<Box> box = unit_bounds(parts, id);
  if (!box) return std::nullopt;
  TopSpan span;
  const bool back = std::holds_alternative<WallBack>(wall);
  // Runs along the back wall go by x (0), those along the side walls by z (2).
  const int along = back ? 0 : 2;
  span.from = box->lo[along];
  span.to = box->hi[along];
  span.top = box->hi[1];
  auto it = std::ranges::find(countertops, id, &Countertop::id);
  span.depth = it == countertops.end() ? 600 : it->depth;
  // Back and left gaps are measured from the kitchen's origin, while the right wall carries its
  // own x: with x = 1500 and a box ending at 1300 the gap is 200.
  if (back) span.gap = box->lo[2] - origin[2];
  else if (std::holds_alternative<WallLeft>(wall)) span.gap = box->lo[0] - origin[0];
  else span.gap = std::get<WallRight>(wall).x - box->hi[0];
  return span;
}

}  // namespace velk
