#pragma once
// Snapping of what the front view drags or places: a value is pulled onto a nearby face of
// another part or onto a guide line when one lies within 10 screen points, else rounded to a
// whole millimetre, so that commands carry clean numbers. The 3D view's face drag uses the same
// search with its own tolerance. Nothing here keeps state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/geometry/pictures.h"
#include "core/parts/built_part.h"
#include "view/front_projection.h"
#include "view/view_state.h"

namespace velk {

// Screen points within which a front-view snap takes a target.
inline constexpr double snap_points = 10;

// The move offset `d` along axis 0 (X) or 1 (Y) for the moved box (min, max over the moved parts):
// its lower or upper side onto a lower or upper side of a part that is not moved, else onto a
// guide of that axis.
double snap_coordinate(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides, int axis, double d,
                       const std::array<double, 2>& box_min, const std::array<double, 2>& box_max,
                       std::span<const std::size_t> moved, double scale);

// A guide position on axis 0 or 1: onto the ends of the shown rectangles, then onto the other
// guides of that axis (the dragged one, when given, left out).
double snap_guide_position(std::span<const FrontRect> rects, std::span<const ViewGuide> guides, int axis, double v,
                           std::optional<std::size_t> dragged, double scale);

struct PanelBox {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool operator==(const PanelBox&) const = default;
};

// The box of a panel whose sides (−1 lower, +1 upper, 0 still) follow the drag (dx, dy) mm, each
// moved side snapped onto the other parts' faces and the guides; it keeps at least 1 mm each way.
PanelBox snap_panel_box(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides, std::size_t panel,
                        const PanelBox& box, std::int8_t x_side, std::int8_t y_side, double dx, double dy, double scale);

// The nearest corner of a shown rectangle, a guide crossing a rectangle's edge or a crossing of
// two guides within 10 points of `pointer`, as a model point of depth 0; none otherwise.
std::optional<std::array<double, 3>> snap_ruler_point(std::span<const FrontRect> rects, std::span<const ViewGuide> guides,
                                                      const FrontProjection& projection, ScreenPoint pointer);

// The 3D face drag: the correction that puts `v` onto a face of another part along axis 0, 1 or 2,
// else onto a guide of that axis, when it is under `tolerance`; none otherwise.
std::optional<double> nearest_part_face_snap(std::span<const BuiltPart> parts, std::span<const ViewGuide> guides,
                                             int axis, double v, std::size_t dragged, double tolerance);

}  // namespace velk
