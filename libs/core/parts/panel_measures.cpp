/*
 * Measures built parts for blank sizes, blank sides, world boxes and clashes. Band questions share
 * one path: a band names a contour segment, the segment is matched to a side of the size
 * rectangle, and that side decides the trim or the blank side. The grain, taken from the texture
 * or else from the longer size, then orders the results. The rectangle is taken to start at (0, 0)
 * in the part's own axes.
 */
#include "core/parts/panel_measures.h"

#include <cmath>

#include "core/geometry/point_dot.h"

namespace velk {

namespace {

constexpr double side_tolerance = 0.01;
constexpr std::uint8_t no_side = 4;

bool near(double a, double b) { return std::abs(a - b) < side_tolerance; }

// The rectangle side a contour segment lies on, or no_side.
std::uint8_t segment_side(const PartBody& part, const Seg& seg) {
  const auto* line = std::get_if<SegLine>(&seg);
  if (!line) return no_side;  // arcs and circles never lie on a side
  const auto& [a, b] = *line;
  if (near(a[1], b[1])) {
    if (near(a[1], 0)) return SideBottom;
    if (near(a[1], part.size[1])) return SideTop;
  }
  if (near(a[0], b[0])) {
    if (near(a[0], 0)) return SideLeft;
    if (near(a[0], part.size[0])) return SideRight;
  }
  return no_side;
}

std::uint8_t band_side(const PartBody& part, const Edge& band) {
  if (band.segment >= part.segs.size()) return no_side;
  return segment_side(part, part.segs[band.segment]);
}

bool grain_along_x(const PartBody& part) {
  switch (part.texture) {
    case Texture::Horizontal: return true;
    case Texture::Vertical: return false;
    case Texture::Default: break;
  }
  return part.size[1] <= part.size[0];
}

}  // namespace

std::uint8_t edge_side(const PartBody& part, const Edge& band) {
  // Blank sides indexed by rectangle side (bottom, left, top, right).
  static constexpr std::uint8_t along_x[4] = {0, 2, 1, 3};
  // A 400 × 800 part has its grain along y, so its left band (1) becomes blank side 0 and its
  // bottom band (0) blank side 2.
  static constexpr std::uint8_t along_y[4] = {2, 0, 3, 1};
  std::uint8_t side = band_side(part, band);
  // no_side is 4, one past the end of both tables, so it has to leave before the lookup.
  if (side == no_side) return no_side;
  return grain_along_x(part) ? along_x[side] : along_y[side];
}

double side_band_trim(const PartBody& part, std::uint8_t side) {
  // Empty until a band is found, so a lone negative contribution survives: an unclipped band with
  // allowance 1 gives 0 - 1 = -1, which a start at 0 would hide.
  std::optional<double> largest;
  for (const Edge& band : part.edges) {
    if (band_side(part, band) != side) continue;
    double contribution = (band.clip ? band.thickness : 0) - band.allowance;
    // A NaN taken first would stay, as no later value compares greater than it.
    if (std::isnan(contribution)) continue;
    if (!largest || contribution > *largest) largest = contribution;
  }
  return largest.value_or(0);
}

Pair cut_size(const PartBody& part) {
  double along_x = part.size[0] - side_band_trim(part, SideLeft) - side_band_trim(part, SideRight);
  double along_y = part.size[1] - side_band_trim(part, SideBottom) - side_band_trim(part, SideTop);
  return grain_along_x(part) ? Pair{along_x, along_y} : Pair{along_y, along_x};
}

bool is_rectangular(const PartBody& part) {
  if (part.segs.size() != 4) return false;
  for (const Seg& seg : part.segs)
    if (segment_side(part, seg) == no_side) return false;
  return true;
}

Pair thickness_span(const PartBody& part) {
  double back = 0, front = 0;
  for (const PartFacing& f : part.facings) (f.face == Face::Back ? back : front) += f.thickness;
  return {-back, part.thickness + front};
}

std::optional<Box> part_world_box(const PartBody& part) {
  if (!part.frame) return std::nullopt;
  auto [lo, hi] = thickness_span(part);
  return transform_box(*part.frame, {0, 0, lo}, {part.size[0], part.size[1], hi});
}

double front_of_parts_in_rect(std::span<const BuiltPart> parts, double start, const std::array<double, 4>& rect) {
  const auto [x_min, x_max, y_min, y_max] = rect;
  double front = start;
  for (const BuiltPart& p : parts) {
    if (p.kind != Kind::Back) continue;
    const double x = p.box_origin[0], y = p.box_origin[1];
    // Negated as a whole so that a NaN in x or y skips the panel; the strict signs leave out
    // panels that only share a border with the rectangle.
    if (!(x < x_max && x_min < x + p.box_size[0] && y < y_max && y_min < y + p.box_size[1])) continue;
    double z = p.box_origin[2] + p.box_size[2];
    if (z > front) front = z;  // a NaN front is passed over
  }
  return front;
}

namespace {

double projected_radius(const OrientedBox& box, const Point& n) {
  return box.hu * std::abs(dot(box.u, n)) + box.hv * std::abs(dot(box.v, n)) + box.hw * std::abs(dot(box.w, n));
}

}  // namespace

bool has_separating_axis(std::span<const Point> axes, const Point& d, const OrientedBox& a, const OrientedBox& b) {
  // Overlaps below this still count as apart, so boxes that merely touch do not clash.
  constexpr double allowed_overlap = 0.5;
  for (const Point& axis : axes) {
    double length = std::sqrt(dot(axis, axis));
    if (length < 1e-9) continue;  // degenerate cross products of parallel face normals
    Point n{axis[0] / length, axis[1] / length, axis[2] / length};
    // For two 100 mm cubes with centres 99.6 apart along x, 99.6 > 50 + 50 - 0.5, so they count as
    // apart; at 99.4 they do not.
    if (std::abs(dot(d, n)) > projected_radius(a, n) + projected_radius(b, n) - allowed_overlap) return true;
  }
  return false;
}

}  // namespace velk
