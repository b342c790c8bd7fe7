#include "core/check/overlap_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "core/check/box_grid.h"
#include "core/check/finding_texts.h"
#include "core/parts/panel_measures.h"
#include "core/geometry/loops.h"
#include "core/geometry/point_dot.h"
#include "core/geometry/segments.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

Box world_box(const BuiltPart& p) {
  Box b{p.box_origin, {}};
  for (int a = 0; a < 3; ++a) b.hi[a] = p.box_origin[a] + p.box_size[a];
  return b;
}

// The greater (lo) or lesser (hi) of two values; one that is not a number gives way to the other.
double common_lo(double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); }
double common_hi(double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); }

std::optional<Box> common_box(const Box& a, const Box& b) {
  Box c;
  for (int k = 0; k < 3; ++k) {
    c.lo[k] = common_lo(a.lo[k], b.lo[k]);
    c.hi[k] = common_hi(a.hi[k], b.hi[k]);
    if (!(c.hi[k] - c.lo[k] > 0.01)) return std::nullopt;
  }
  return c;
}

Point local_of(const Frame& f, const Point& p) {
  const Point d{p[0] - f.origin[0], p[1] - f.origin[1], p[2] - f.origin[2]};
  return {dot(d, f.x), dot(d, f.y), dot(d, f.z)};
}

bool inside_groove(const Groove& g, const Point& local) {
  const Pair& a = g.path[0];
  const Pair& b = g.path[1];
  const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
  if (!(len >= 1e-9)) return false;
  const Pair u{(b[0] - a[0]) / len, (b[1] - a[1]) / len};
  const double along = (local[0] - a[0]) * u[0] + (local[1] - a[1]) * u[1];
  const double across = u[0] * (local[1] - a[1]) - u[1] * (local[0] - a[0]);
  return along >= -0.01 && along <= len + 0.01 && across >= g.across[0] - 0.01 && across <= g.across[1] + 0.01 &&
         local[2] >= g.z[0] - 0.01 && local[2] <= g.z[1] + 0.01;
}

// A groove of the part holds every corner of the common box.
bool held_in_groove(const BuiltPart& part, const Box& common) {
  if (!part.frame || part.grooves.empty()) return false;
  std::array<Point, 8> corners;
  for (int c = 0; c < 8; ++c)
    corners[static_cast<std::size_t>(c)] =
        local_of(*part.frame, {(c & 1) ? common.hi[0] : common.lo[0], (c & 2) ? common.hi[1] : common.lo[1],
                               (c & 4) ? common.hi[2] : common.lo[2]});
  for (const Groove& g : part.grooves)
    if (std::ranges::all_of(corners, [&](const Point& p) { return inside_groove(g, p); })) return true;
  return false;
}

// Each frame axis lies along a world axis, so the world box is the body's own box. A part without
// a frame has only its box.
bool square_to_the_world(const BuiltPart& part) {
  if (!part.frame) return true;
  auto aligned = [](const Point& v) {
    return std::ranges::any_of(v, [](double c) { return std::abs(c) > 0.999999999; });
  };
  return aligned(part.frame->x) && aligned(part.frame->y) && aligned(part.frame->z);
}

bool plain_box(const BuiltPart& part) { return is_rectangular(part) && square_to_the_world(part); }

std::optional<Issue> overlap_of(std::span<const BuiltPart> parts, std::span<const Box> boxes, std::size_t i,
                                std::size_t j) {
  const auto common = common_box(boxes[i], boxes[j]);
  if (!common) return std::nullopt;
  if (held_in_groove(parts[i], *common) || held_in_groove(parts[j], *common)) return std::nullopt;
  if (!plain_box(parts[i]) || !plain_box(parts[j])) {
    const Point centre{(common->lo[0] + common->hi[0]) / 2, (common->lo[1] + common->hi[1]) / 2,
                       (common->lo[2] + common->hi[2]) / 2};
    if (!point_in_part(parts[i], centre) || !point_in_part(parts[j], centre)) return std::nullopt;
  }
  const std::string extents = fmt::format("{} × {} × {}", one_decimal(common->hi[0] - common->lo[0]),
                                          one_decimal(common->hi[1] - common->lo[1]),
                                          one_decimal(common->hi[2] - common->lo[2]));
  return Issue{std::string(msg("Overlap")),
               fmt::format(msg("“{} {}” and “{} {}” overlap by {} mm"), parts[i].designation, parts[i].name,
                           parts[j].designation, parts[j].name, extents),
               {i, j}};
}

}  // namespace

bool point_in_part(const BuiltPart& part, const Point& point) {
  if (!part.frame) return false;
  const Point local = local_of(*part.frame, point);
  if (local[2] < -1e-6 || local[2] > part.thickness + 1e-6) return false;
  const auto loops = build_loops(part.segs);
  if (!loops) return false;
  const double x = local[0], y = local[1];
  bool inside = false;
  for (const Loop& loop : *loops) {
    const std::vector<Pair> poly = loop_points(part.segs, loop, mesh_chord_tolerance);
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const Pair& v = poly[k];
      const Pair& w = poly[(k + 1) % poly.size()];
      if ((y < v[1]) != (y < w[1]) && x < v[0] + (w[0] - v[0]) * (y - v[1]) / (w[1] - v[1])) inside = !inside;
    }
  }
  return inside;
}

std::vector<Issue> overlap_issues(std::span<const BuiltPart> parts) {
  std::vector<Box> boxes;
  boxes.reserve(parts.size());
  for (const BuiltPart& p : parts) boxes.push_back(world_box(p));
  const BoxGrid grid(boxes);
  std::vector<Issue> issues;
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j : grid.near(boxes[i]))
      if (j > i)
        if (auto issue = overlap_of(parts, boxes, i, j)) issues.push_back(std::move(*issue));
  return issues;
}

}  // namespace velk
