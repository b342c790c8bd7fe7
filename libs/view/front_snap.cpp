/*
 * Pulls dragged or placed values onto nearby part faces, rectangle edges and guides. The one-axis
 * functions offer signed corrections (target minus value) to a SnapSearch, which keeps the
 * smallest under its tolerance; the caller then takes the value moved or rounded, or the bare
 * correction. Parts and rectangles are offered before guides, so they win ties. The ruler's point
 * is sought apart, by distance on screen in both directions at once.
 */
#include "view/front_snap.h"

#include <cmath>

namespace velk {

namespace {

// The nearest accepted correction; on equal distances the first one offered stays.
class SnapSearch {
 public:
  explicit SnapSearch(double tolerance) : tolerance_(tolerance) {}
  void offer(double c) {
    // Strict, so a target exactly at the tolerance is not taken; written negated so that a NaN
    // correction is turned away too.
    if (!(std::abs(c) < tolerance_)) return;
    if (!found_ || std::abs(c) < std::abs(best_)) {
      best_ = c;
      found_ = true;
    }
  }
  std::optional<double> best() const { return found_ ? std::optional<double>(best_) : std::nullopt; }
  // The value moved by the best correction, else rounded to a whole millimetre.
  double apply(double v) const { return found_ ? v + best_ : std::round(v); }

 private:
  double tolerance_;
  double best_ = 0;
  bool found_ = false;
};

double lower(const BuiltPart& p, int axis) { return p.box_origin[static_cast<std::size_t>(axis)]; }
double upper(const BuiltPart& p, int axis) {
  return p.box_origin[static_cast<std::size_t>(axis)] + p.box_size[static_cast<std::size_t>(axis)];
}

void offer_guides(SnapSearch& search, std::span<const ViewGuide> guides, int axis, double v,
                  std::optional<std::size_t> skipped = std::nullopt) {
  // An empty `skipped` is unequal to every index, so then no guide is left out.
  for (std::size_t i = 0; i < guides.size(); ++i)
    if (guides[i].axis == static_cast<std::uint64_t>(axis) && i != skipped) search.offer(guides[i].at - v);
}

// One side value of a dragged panel onto the faces of every other part, then the guides.
double snap_side(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides, std::size_t panel, int axis,
                 double v, double tolerance) {
  SnapSearch search(tolerance);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The panel's own faces still stand where the drag began and would pull a short drag back to
    // its start.
    if (i == panel) continue;
    search.offer(lower(parts[i], axis) - v);
    search.offer(upper(parts[i], axis) - v);
  }
  offer_guides(search, guides, axis, v);
  return search.apply(v);
}

}  // namespace

double snap_coordinate(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides, int axis, double d,
                       const std::array<double, 2>& box_min, const std::array<double, 2>& box_max,
                       std::span<const std::size_t> moved, double scale) {
  // Marked by index, so the loop over the parts need not search `moved` for each one; indices past
  // the parts are ignored.
  std::vector<bool> is_moved(parts.size(), false);
  for (std::size_t i : moved)
    if (i < parts.size()) is_moved[i] = true;
  const auto a = static_cast<std::size_t>(axis);
  const double lo_moved = box_min[a] + d, hi_moved = box_max[a] + d;
  // Screen points become millimetres here: at 0.5 points per millimetre the 10 points reach 20 mm.
  SnapSearch search(snap_points / scale);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (is_moved[i]) continue;
    const double lo = lower(parts[i], axis), hi = upper(parts[i], axis);
    // All four pairings of sides count, so parts can meet face to face or line up. A box 0..100
    // moved by 180.1 has its upper side at 280.1; a face at 300 offers 19.9, and the offset
    // becomes 200.
    search.offer(lo - lo_moved);
    search.offer(lo - hi_moved);
    search.offer(hi - lo_moved);
    search.offer(hi - hi_moved);
  }
  for (const ViewGuide& g : guides) {
    if (g.axis != static_cast<std::uint64_t>(axis)) continue;
    search.offer(g.at - lo_moved);
    search.offer(g.at - hi_moved);
  }
  // Without a target the offset is rounded, not the resulting position: a box that starts at 0.5
  // stays on a half millimetre.
  return search.apply(d);
}

double snap_guide_position(std::span<const FrontRect> rects, std::span<const ViewGuide> guides, int axis, double v,
                           std::optional<std::size_t> dragged, double scale) {
  SnapSearch search(snap_points / scale);
  for (const FrontRect& r : rects) {
    const double lo = axis == 0 ? r.x : r.y, size = axis == 0 ? r.w : r.h;
    search.offer(lo - v);
    search.offer(lo + size - v);
  }
  offer_guides(search, guides, axis, v, dragged);
  return search.apply(v);
}

PanelBox snap_panel_box(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides, std::size_t panel,
                        const PanelBox& box, std::int8_t x_side, std::int8_t y_side, double dx, double dy, double scale) {
  const double tolerance = snap_points / scale;
  PanelBox out = box;
  // The limit comes after the snap, so no target can bring the side closer than 1 mm to its
  // opposite. With a box from 0 to 400 and dx = -900 the side would land at -500 and is held at 1.
  if (x_side > 0) out.max_x = std::max(snap_side(parts, guides, panel, 0, box.max_x + dx, tolerance), box.min_x + 1);
  if (x_side < 0) out.min_x = std::min(snap_side(parts, guides, panel, 0, box.min_x + dx, tolerance), box.max_x - 1);
  if (y_side < 0) out.min_y = std::min(snap_side(parts, guides, panel, 1, box.min_y + dy, tolerance), box.max_y - 1);
  if (y_side > 0) out.max_y = std::max(snap_side(parts, guides, panel, 1, box.max_y + dy, tolerance), box.min_y + 1);
  return out;
}

std::optional<std::array<double, 3>> snap_ruler_point(std::span<const FrontRect> rects, std::span<const ViewGuide> guides,
                                                      const FrontProjection& projection, ScreenPoint pointer) {
  std::optional<std::array<double, 3>> best;
  // Starts at the limit and shrinks with each better point, so one test serves both reach and
  // nearness. On equal distances the earlier offer stays: corners, then guides on edges, then
  // crossings of guides.
  double best_distance = snap_points;
  auto offer = [&](double x, double y) {
    const ScreenPoint s = projection.to_screen(x, y);
    const double d = std::hypot(double(s.x) - pointer.x, double(s.y) - pointer.y);
    if (d < best_distance) {
      best_distance = d;
      best = std::array<double, 3>{x, y, 0};
    }
  };
  for (const FrontRect& r : rects) {
    offer(r.x, r.y);
    offer(r.x + r.w, r.y);
    offer(r.x, r.y + r.h);
    offer(r.x + r.w, r.y + r.h);
  }
  for (const FrontRect& r : rects) {
    for (const ViewGuide& g : guides) {
      // A guide meets the rectangle's edges only within its span, ends included; beyond it the
      // crossing would lie off the rectangle.
      if (g.axis == 0 && r.x <= g.at && g.at <= r.x + r.w) {
        offer(g.at, r.y);
        offer(g.at, r.y + r.h);
      } else if (g.axis == 1 && r.y <= g.at && g.at <= r.y + r.h) {
        offer(r.x, g.at);
        offer(r.x + r.w, g.at);
      }
    }
  }
  for (const ViewGuide& gx : guides)
    if (gx.axis == 0)
      for (const ViewGuide& gy : guides)
        if (gy.axis == 1) offer(gx.at, gy.at);
  return best;
}

std::optional<double> nearest_part_face_snap(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides,
                                             int axis, double v, std::size_t dragged, double tolerance) {
  SnapSearch search(tolerance);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i == dragged) continue;
    search.offer(lower(parts[i], axis) - v);
    search.offer(upper(parts[i], axis) - v);
  }
  offer_guides(search, guides, axis, v);
  // Gives the correction itself, unrounded, so the caller can tell a snap from none: 296 near a
  // face at 300 with tolerance 5 gives 4, with tolerance 3 nothing.
  return search.best();
}

}  // namespace velk
