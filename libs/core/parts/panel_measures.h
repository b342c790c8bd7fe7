#pragma once
// Small measures of built parts shared by the lists, the checks, the views and the commands.
// None of them allocates, fails or changes its input.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/parts/built_part.h"
#include "core/geometry/frames.h"

namespace velk {

// Rectangle sides in the part's own axes.
enum RectSide : std::uint8_t { SideBottom = 0, SideLeft = 1, SideTop = 2, SideRight = 3 };

// Blank side of a band: 0 and 1 along the grain, 2 and 3 across it, 4 on no side.
std::uint8_t edge_side(const PartBody& part, const Edge& band);

// Millimetres by which the bands on a rectangle side shorten the blank (negative lengthens it).
double side_band_trim(const PartBody& part, std::uint8_t side);

// (length along the grain, width) of the blank, band trims taken off.
Pair cut_size(const PartBody& part);

// True when the contour is four lines, each on a side of the part's size rectangle.
bool is_rectangular(const PartBody& part);

// (lo, hi) across the thickness in the part's own z: back facings below 0, front ones above.
Pair thickness_span(const PartBody& part);

// The world box of the part with its facings; none without a placement frame.
std::optional<Box> part_world_box(const PartBody& part);

// Largest front (z + dz) of the back panels whose world box overlaps the front-view rectangle
// (x min, x max, y min, y max) strictly, and at least `start`.
double front_of_parts_in_rect(std::span<const BuiltPart> parts, double start, const std::array<double, 4>& rect);

struct OrientedBox {
  Point centre{0, 0, 0};
  Point u{1, 0, 0}, v{0, 1, 0}, w{0, 0, 1};  // unit axes
  double hu = 0, hv = 0, hw = 0;             // half extents
  bool operator==(const OrientedBox&) const = default;
};

// True when one of the candidate axes separates the boxes; d is b's centre minus a's.
// Boxes that touch or overlap by less than 0.5 mm along an axis count as separated.
bool has_separating_axis(std::span<const Point> axes, const Point& d, const OrientedBox& a, const OrientedBox& b);

}  // namespace velk
