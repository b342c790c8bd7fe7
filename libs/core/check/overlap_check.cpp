#include "core/check/overlap_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "core/check/box_grid.h"
#include "core/check/finding_cap.h"
#include "core/check/finding_texts.h"
#include "core/check/part_classes.h"
#include "core/check/part_places.h"
#include "core/parts/panel_measures.h"
#include "core/geometry/loops.h"
#include "core/geometry/point_dot.h"
#include "core/geometry/segments.h"
#include "core/i18n/message.h"
#include "core/parts/part_label.h"

namespace velk {

namespace {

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

// The common box of parts i and j when their bodies overlap (the pair is reported), else none.
std::optional<Box> overlap_of(std::span<const BuiltPart> parts, const Box& box_i, const Box& box_j, std::size_t i,
                              std::size_t j) {
  const auto common = common_box(box_i, box_j);
  if (!common) return std::nullopt;
  if (held_in_groove(parts[i], *common) || held_in_groove(parts[j], *common)) return std::nullopt;
  if (!plain_box(parts[i]) || !plain_box(parts[j])) {
    const Point centre{(common->lo[0] + common->hi[0]) / 2, (common->lo[1] + common->hi[1]) / 2,
                       (common->lo[2] + common->hi[2]) / 2};
    if (!point_in_part(parts[i], centre) || !point_in_part(parts[j], centre)) return std::nullopt;
  }
  return common;
}

Issue overlap_entry(std::span<const BuiltPart> parts, std::size_t i, std::size_t j, const Box& common) {
  const std::string extents = fmt::format("{} × {} × {}", one_decimal(common.hi[0] - common.lo[0]),
                                          one_decimal(common.hi[1] - common.lo[1]),
                                          one_decimal(common.hi[2] - common.lo[2]));
  return Issue{std::string(msg("Overlap")),
               fmt::format(msg("“{}” and “{}” overlap by {} mm"), part_label(parts[i]), part_label(parts[j]), extents),
               {i, j}};
}

// Everything the overlap test reads of a part, so that parts alike in it give one answer; the
// packed place first, which tells most parts apart.
bool same_body_place(const CheckedParts& c, std::size_t i, std::size_t j) {
  const PartPlace &pa = c.places[i], &pb = c.places[j];
  if (!(pa.origin == pb.origin && pa.size == pb.size && pa.thickness == pb.thickness)) return false;
  const BuiltPart &a = c.parts[i], &b = c.parts[j];
  return a.size == b.size && a.frame == b.frame && a.segs == b.segs && a.grooves == b.grooves;
}

std::size_t body_place_hash(const PartPlace& p) {
  std::size_t h = std::size_t{p.segs} * 31 + p.grooves;
  for (int a = 0; a < 3; ++a) {
    h = h * 1000003 ^ std::hash<double>{}(p.origin[a]);
    h = h * 1000003 ^ std::hash<double>{}(p.size[a]);
  }
  return h;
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

std::vector<Issue> overlap_issues(std::span<const BuiltPart> parts) { return overlap_issues(CheckedParts(parts)); }

std::vector<Issue> overlap_issues(const CheckedParts& checked) {
  const std::span<const BuiltPart> parts = checked.parts;
  const std::span<const PartPlace> places = checked.places;
  // Copies of one unit standing in one place make one class per part of the unit, so that their
  // pairs are decided once per pair of classes.
  const PartClasses classes = part_classes(
      parts.size(), [&](std::size_t i) { return body_place_hash(places[i]); },
      [&](std::size_t i, std::size_t j) { return same_body_place(checked, i, j); });
  const std::size_t n = classes.count();
  std::vector<Box> boxes;
  boxes.reserve(n);
  for (std::size_t a = 0; a < n; ++a) boxes.push_back(places[classes.first(a)].box());
  // Which classes overlap, each pair decided once on the classes' first parts; a class overlaps
  // itself when two of its parts, alike in place and body, would.
  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (a, b), both ways
  std::size_t total = 0;
  {
    const BoxGrid grid(boxes);
    for (std::size_t a = 0; a < n; ++a)
      grid.for_each_near(boxes[a], [&](std::size_t b) {
        if (b < a || !overlap_of(parts, boxes[a], boxes[b], classes.first(a), classes.first(b))) return;
        if (a == b) {
          if (classes.size(a) < 2) return;
          total += classes.size(a) * (classes.size(a) - 1) / 2;
          pairs.emplace_back(a, a);
          return;
        }
        total += classes.size(a) * classes.size(b);
        pairs.emplace_back(a, b);
        pairs.emplace_back(b, a);
      });
  }
  std::ranges::sort(pairs);
  // The pairs in pair order, as far as the list goes: for each part the later parts of the
  // classes its class overlaps.
  KindFindings out;
  std::vector<std::size_t> later;
  for (std::size_t i = 0; i < parts.size() && out.listing(); ++i) {
    const std::size_t a = classes.of[i];
    later.clear();
    for (auto it = std::ranges::lower_bound(pairs, std::pair<std::size_t, std::size_t>{a, 0});
         it != pairs.end() && it->first == a; ++it) {
      const std::span<const std::size_t> m = classes.parts_of(it->second);
      const auto from = std::ranges::upper_bound(m, i);
      const std::size_t take = std::min<std::size_t>(std::size_t(m.end() - from), findings_listed_per_kind);
      later.insert(later.end(), from, from + std::ptrdiff_t(take));
    }
    std::ranges::sort(later);
    for (std::size_t j : later) {
      if (!out.listing()) break;
      const auto common = common_box(places[i].box(), places[j].box());
      out.add(overlap_entry(parts, i, j, *common));
      --total;
    }
  }
  out.count_left_out(total);
  return std::move(out).take(msg("Overlap"));
}

}  // namespace velk
