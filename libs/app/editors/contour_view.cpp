/*
 * Fits a contour of lines, arcs and circles into a canvas rectangle and finds which segment or
 * vertex the pointer is near. The fit comes first; with it the segments are sampled into screen
 * polylines, and hovering measures the pointer against those and against vertices already moved to
 * the screen. A click combines the hover result with the pointer mapped back to model coordinates.
 * Segments, polylines and vertices are linked by index alone, so rebuild the derived lists
 * together when the contour or the fit changes.
 */
#include "app/editors/contour_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/overloaded.h"
#include "core/geometry/segments.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

constexpr int arc_steps = 32, circle_steps = 48;
// The sweep is in radians; the piece limit is a squared length, so it stands for 0.001.
constexpr double smallest_sweep = 1e-12, shortest_piece_squared = 1e-6;

double distance_squared(const Pair& a, const Pair& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

// Projects the pointer onto the piece and clamps the foot to its ends. For a piece from (0, 0) to
// (10, 0), the pointer (5, 3) gives t = 0.5 and distance 3, while (14, 3) gives t = 1.4, clamped
// to 1, and distance 5. The length floor avoids 0 / 0 when both ends coincide; t is then 0.
double distance_to_piece(const Pair& p, const Pair& a, const Pair& b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double length_squared = std::max(dx * dx + dy * dy, shortest_piece_squared);
  const double t = std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length_squared, 0.0, 1.0);
  return std::sqrt(distance_squared(p, {a[0] + t * dx, a[1] + t * dy}));
}

// The radius comes from the start point alone, so the last sample meets the end point only if both
// lie equally far from the centre.
std::vector<Pair> arc_points(const SegArc& arc) {
  const double r = std::hypot(arc.a[0] - arc.c[0], arc.a[1] - arc.c[1]);
  const double alpha = std::atan2(arc.a[1] - arc.c[1], arc.a[0] - arc.c[0]);
  const double beta = std::atan2(arc.b[1] - arc.c[1], arc.b[0] - arc.c[0]);
  double sweep = std::fmod(arc.ccw ? beta - alpha : alpha - beta, two_pi);
  // fmod keeps the sign of its first operand. Counter-clockwise from 90 to 0 degrees gives -90,
  // which becomes the 270 really travelled.
  if (sweep < 0) sweep += two_pi;
  // An arc that ends where it starts is drawn as a full turn, not as nothing.
  if (sweep < smallest_sweep) sweep = two_pi;
  const double direction = arc.ccw ? 1 : -1;
  std::vector<Pair> points;
  points.reserve(arc_steps + 1);
  for (int i = 0; i <= arc_steps; ++i) {
    const double theta = alpha + i * direction * sweep / arc_steps;
    points.push_back({arc.c[0] + r * std::cos(theta), arc.c[1] + r * std::sin(theta)});
  }
  return points;
}

std::vector<Pair> circle_points(const SegCircle& circle) {
  std::vector<Pair> points;
  points.reserve(circle_steps + 1);
  // The last step lands on the first point again, up to rounding, which closes the polyline.
  for (int k = 0; k <= circle_steps; ++k) {
    const double angle = k * two_pi / circle_steps;
    points.push_back({circle.c[0] + circle.r * std::cos(angle), circle.c[1] + circle.r * std::sin(angle)});
  }
  return points;
}

}  // namespace

// Model y grows upwards and screen y downwards, so y is measured back from the lower edge.
// to_model is the exact inverse; change both together.
Pair ContourFit::to_screen(const Pair& m) const {
  return {inner.left + (m[0] - bounds.min_x) * scale + offset_x, inner.top + inner.height - (m[1] - bounds.min_y) * scale + offset_y};
}

Pair ContourFit::to_model(const Pair& s) const {
  return {(s[0] - inner.left - offset_x) / scale + bounds.min_x, (inner.top + inner.height + offset_y - s[1]) / scale + bounds.min_y};
}

std::optional<ContourFit> fit_contour(std::span<const Seg> segs, const CanvasRect& area) {
  const std::optional<ContourExtent> bounds = contour_extent(segs);
  if (!bounds) return std::nullopt;
  ContourFit fit;
  fit.bounds = *bounds;
  fit.inner = {area.left + contour_margin, area.top + contour_margin, area.width - 2 * contour_margin, area.height - 2 * contour_margin};
  const double extent_x = bounds->max_x - bounds->min_x, extent_y = bounds->max_y - bounds->min_y;
  // The smaller ratio keeps the proportions and fits both directions. The floor of 1 keeps a flat
  // contour, such as one horizontal line, from dividing by zero. to_model divides by this scale,
  // so the area must be larger than twice the margin each way.
  fit.scale = std::min(fit.inner.width / std::max(extent_x, 1.0), fit.inner.height / std::max(extent_y, 1.0));
  fit.offset_x = (fit.inner.width - fit.scale * extent_x) * 0.5;
  // Negative because centring moves the contour up from the lower edge. An extent of 100 by 20 in
  // an inner area of 200 by 100 has scale 2 and offset -30, so it spans 30 to 70 from the top.
  fit.offset_y = -(fit.inner.height - fit.scale * extent_y) * 0.5;
  return fit;
}

std::vector<Pair> segment_points(const Seg& seg) {
  return std::visit(Overloaded{
                        [](const SegLine& l) { return std::vector<Pair>{l.a, l.b}; },
                        [](const SegArc& a) { return arc_points(a); },
                        [](const SegCircle& c) { return circle_points(c); },
                    },
                    seg);
}

std::vector<std::vector<Pair>> contour_screen_polylines(std::span<const Seg> segs, const ContourFit& fit) {
  std::vector<std::vector<Pair>> lines;
  lines.reserve(segs.size());
  for (const Seg& s : segs) {
    std::vector<Pair> points = segment_points(s);
    for (Pair& p : points) p = fit.to_screen(p);
    lines.push_back(std::move(points));
  }
  return lines;
}

// Takes start points only: in a closed contour each end is the next segment's start. Circles add
// none, so a vertex index is not a segment index.
std::vector<Pair> contour_vertices(std::span<const Seg> segs) {
  std::vector<Pair> vertices;
  for (const Seg& s : segs) {
    if (const auto* line = std::get_if<SegLine>(&s)) vertices.push_back(line->a);
    if (const auto* arc = std::get_if<SegArc>(&s)) vertices.push_back(arc->a);
  }
  return vertices;
}

std::optional<std::size_t> nearest_segment(const Pair& pointer, std::span<const std::vector<Pair>> polylines) {
  std::optional<std::size_t> best;
  double best_distance = segment_pick_distance;
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    const std::vector<Pair>& line = polylines[i];
    if (line.size() < 2) continue;
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < line.size(); ++k) d = std::min(d, distance_to_piece(pointer, line[k], line[k + 1]));
    // Strictly less, so a pointer exactly at the pick distance hits nothing and the lower index
    // wins a tie.
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

std::optional<std::size_t> nearest_vertex(const Pair& pointer, std::span<const Pair> vertices) {
  std::optional<std::size_t> best;
  double best_squared = vertex_pick_distance * vertex_pick_distance;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const double d = distance_squared(pointer, vertices[i]);
    // Unlike for segments, the limit itself still counts, which is why the first hit skips the
    // strict test; ties keep the earlier vertex.
    if (d <= best_squared && (!best || d < best_squared)) {
      best_squared = d;
      best = i;
    }
  }
  return best;
}

// The first edge with a positive thickness wins. The result points into the caller's edges and
// lives no longer than they do.
const Edge* segment_banding(std::span<const Edge> edges, std::size_t segment) {
  const auto it = std::ranges::find_if(edges, [&](const Edge& e) { return e.segment == segment && e.thickness > 0; });
  return it == edges.end() ? nullptr : &*it;
}

std::string segment_label(std::size_t segment, std::span<const Edge> edges) {
  const Edge* band = segment_banding(edges, segment);
  if (!band) return std::to_string(segment);
  return fmt::format("{} · {}", segment, message_number_text(band->thickness));
}

Pair label_position(std::span<const Pair> polyline) {
  if (polyline.empty()) return {0, 0};
  if (polyline.size() == 2) return {(polyline[0][0] + polyline[1][0]) * 0.5, (polyline[0][1] + polyline[1][1]) * 0.5};
  // Sampled curves have an odd number of points, so this is the true middle: sample 16 of an arc's
  // 0 to 32, or the leftmost point of a circle.
  return polyline[polyline.size() / 2];
}

std::optional<std::string> contour_hover_text(std::span<const Seg> segs, const std::optional<Pair>& vertex,
                                              std::optional<std::size_t> segment) {
  // Near a corner both are usually in reach, so the vertex goes first.
  if (vertex)
    return translate(fmt::format(msg("Vertex ({}, {})"), message_number_text((*vertex)[0]), message_number_text((*vertex)[1])));
  if (segment && *segment < segs.size())
    return translate(fmt::format(msg("Edge {}: {} mm"), *segment, fixed_text(segment_length(segs[*segment]), 1)));
  return std::nullopt;
}

ContourHover contour_hover(const Pair& pointer, std::span<const std::vector<Pair>> polylines, std::span<const Pair> screen_vertices) {
  return {nearest_segment(pointer, polylines), nearest_vertex(pointer, screen_vertices)};
}

namespace {
// Whole millimetres, halves away from zero; a half that the screen transform left a hair short
// still counts as a half.
double whole_millimetres(double v) {
  const double whole = std::trunc(v);
  // 12.4999999 becomes 13, where plain rounding would give 12. The sign comes from v because the
  // whole part of -0.5 is zero.
  if (std::abs(std::abs(v - whole) - 0.5) < 1e-6) return whole + std::copysign(1.0, v);
  return std::round(v);
}
}  // namespace

// The vertices are in model coordinates and must match, index for index, the screen vertices the
// hover was found with. Only the free point is rounded; a hit vertex keeps its exact coordinates.
ContourClick contour_click(const ContourFit& fit, const Pair& pointer, const ContourHover& hover, std::span<const Pair> vertices) {
  ContourClick click;
  click.segment = hover.segment;
  if (hover.vertex && *hover.vertex < vertices.size()) click.vertex = vertices[*hover.vertex];
  const Pair model = fit.to_model(pointer);
  click.point = {whole_millimetres(model[0]), whole_millimetres(model[1])};
  return click;
}

}  // namespace velk
