#include "core/check/opening_clash.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/check/box_grid.h"
#include "core/check/finding_texts.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/i18n/bazis_terms.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

constexpr double radians_per_degree = 0.017453292519943295;
constexpr int steps = 8;

OrientedBox closed_box(const BuiltPart& p) {
  OrientedBox b;
  for (int a = 0; a < 3; ++a) b.centre[a] = p.box_origin[a] + p.box_size[a] / 2;
  b.hu = p.box_size[0] / 2;
  b.hv = p.box_size[1] / 2;
  b.hw = p.box_size[2] / 2;
  return b;
}

Box extent_of(const OrientedBox& b) {
  Box e;
  for (std::size_t k = 0; k < 3; ++k) {
    const double h = std::abs(b.u[k]) * b.hu + std::abs(b.v[k]) * b.hv + std::abs(b.w[k]) * b.hw;
    e.lo[k] = b.centre[k] - h;
    e.hi[k] = b.centre[k] + h;
  }
  return e;
}

bool extents_meet(const Box& a, const Box& b) {
  for (int k = 0; k < 3; ++k)
    if (!(a.lo[k] < b.hi[k] - 0.5 && a.hi[k] - 0.5 > b.lo[k])) return false;
  return true;
}

struct Mover {
  double t;
  OrientedBox operator()(const Slide& s, OrientedBox b) const {
    for (int k = 0; k < 3; ++k) b.centre[k] += t * s.offset[k];
    return b;
  }
  OrientedBox operator()(const Turn& m, OrientedBox b) const {
    const double theta = m.sign * 95 * t * radians_per_degree;
    const double c = std::cos(theta), n = std::sin(theta);
    const double x = b.centre[0] - m.pivot_x, z = b.centre[2] - m.pivot_z;
    b.centre[0] = m.pivot_x + c * x + n * z;
    b.centre[2] = m.pivot_z + c * z - n * x;
    b.u = {c, 0, -n};
    b.v = {0, 1, 0};
    b.w = {n, 0, c};
    return b;
  }
  OrientedBox operator()(const Flap& m, OrientedBox b) const {
    const double theta = 95 * t * radians_per_degree;
    const double c = std::cos(theta), n = std::sin(theta);
    const double y = b.centre[1] - m.pivot_y, z = b.centre[2] - m.pivot_z;
    b.centre[1] = m.pivot_y + c * y + n * z;
    b.centre[2] = m.pivot_z + c * z - n * y;
    b.u = {1, 0, 0};
    b.v = {0, c, -n};
    b.w = {0, n, c};
    return b;
  }
};

OrientedBox moved(const FrontMotion& m, const OrientedBox& closed, double t) {
  return std::visit([&](const auto& motion) { return Mover{t}(motion, closed); }, m);
}

Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

bool same_slide(const std::optional<FrontMotion>& a, const std::optional<FrontMotion>& b) {
  const auto* sa = a ? std::get_if<Slide>(&*a) : nullptr;
  const auto* sb = b ? std::get_if<Slide>(&*b) : nullptr;
  return sa && sb && sa->offset == sb->offset;
}

}  // namespace

bool boxes_overlap(const OrientedBox& a, const OrientedBox& b) {
  const std::array<Point, 3> ax{a.u, a.v, a.w}, bx{b.u, b.v, b.w};
  std::array<Point, 15> axes;
  std::size_t n = 0;
  for (const Point& p : ax) axes[n++] = p;
  for (const Point& p : bx) axes[n++] = p;
  for (const Point& p : ax)
    for (const Point& q : bx) axes[n++] = cross(p, q);
  const Point d{b.centre[0] - a.centre[0], b.centre[1] - a.centre[1], b.centre[2] - a.centre[2]};
  return !has_separating_axis(axes, d, a, b);
}

std::vector<Clash> opening_clashes(std::span<const BuiltPart> parts,
                                   std::span<const std::optional<FrontMotion>> motions) {
  const std::size_t n = std::min(parts.size(), motions.size());
  std::vector<OrientedBox> closed;
  std::vector<Box> closed_ext;
  std::vector<Box> plan;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    closed.push_back(closed_box(parts[i]));
    closed_ext.push_back(extent_of(closed.back()));
    plan.push_back({closed_ext.back().lo, closed_ext.back().hi});
  }
  const BoxGrid grid(plan);
  std::vector<Clash> clashes;
  std::vector<char> found(parts.size(), 0);  // the parts the current mover has hit already
  for (std::size_t j = 0; j < n; ++j) {
    if (!motions[j]) continue;
    std::array<OrientedBox, steps> boxes;
    std::array<Box, steps> ext;
    Box sweep{closed_ext[j].lo, closed_ext[j].hi};
    for (int k = 0; k < steps; ++k) {
      boxes[static_cast<std::size_t>(k)] = moved(*motions[j], closed[j], double(k + 1) / steps);
      ext[static_cast<std::size_t>(k)] = extent_of(boxes[static_cast<std::size_t>(k)]);
      for (int a = 0; a < 3; ++a) {
        sweep.lo[a] = std::min(sweep.lo[a], ext[static_cast<std::size_t>(k)].lo[a]);
        sweep.hi[a] = std::max(sweep.hi[a], ext[static_cast<std::size_t>(k)].hi[a]);
      }
      // A step whose extent is not a number must not be hidden by the minimum and maximum.
      for (int a = 0; a < 3; ++a)
        if (std::isnan(ext[static_cast<std::size_t>(k)].lo[a]) || std::isnan(ext[static_cast<std::size_t>(k)].hi[a]))
          sweep.lo[a] = std::nan("");
    }
    const std::vector<std::size_t> candidates = grid.near(sweep);
    std::vector<std::size_t> hit;
    for (int k = 0; k < steps; ++k) {
      const double t = double(k + 1) / steps;
      for (std::size_t i : candidates) {
        if (i == j || found[i]) continue;
        if (i < motions.size() && same_slide(motions[j], motions[i])) continue;
        if (!extents_meet(ext[static_cast<std::size_t>(k)], closed_ext[i])) continue;
        if (extents_meet(closed_ext[j], closed_ext[i]) && boxes_overlap(closed[j], closed[i])) continue;
        if (boxes_overlap(boxes[static_cast<std::size_t>(k)], closed[i])) {
          clashes.push_back({j, i, t});
          found[i] = 1;
          hit.push_back(i);
        }
      }
    }
    for (std::size_t i : hit) found[i] = 0;
  }
  return clashes;
}

std::vector<std::size_t> clashing_parts(std::span<const BuiltPart> parts,
                                        std::span<const std::optional<FrontMotion>> motions) {
  std::vector<char> marked(parts.size(), 0);
  for (const Clash& c : opening_clashes(parts, motions)) marked[c.moving] = marked[c.other] = 1;
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < marked.size(); ++i)
    if (marked[i]) out.push_back(i);
  return out;
}

std::vector<Point> hinge_points(const Project& project) {
  const std::string hinge = lookup_bazis_term("library.hinge");
  std::vector<HardwareItem> items;
  collect_furniture(project.objects, Frame{}, items);
  collect_cabinet_hardware(project, items);
  std::vector<Point> points;
  for (const HardwareItem& item : items)
    if (item.furniture.kind == hinge) points.push_back(item.world.origin);
  return points;
}

std::vector<Issue> check_openings(const Project& project, std::span<const BuiltPart> parts) {
  const auto motions = front_motions(parts, hinge_points(project));
  std::vector<Issue> issues;
  for (const Clash& c : opening_clashes(parts, motions)) {
    const std::vector<std::size_t> pair{c.moving, c.other};
    if (std::ranges::any_of(issues, [&](const Issue& i) { return i.parts == pair; })) continue;
    const bool slides = std::holds_alternative<Slide>(*motions[c.moving]);
    const std::string amount = slides ? whole_number(100 * c.fraction) + "%" : whole_number(95 * c.fraction) + "°";
    issues.push_back({std::string(msg("Opening")),
                      fmt::format(msg("“{} {}” hits “{} {}” when opened to {}"), parts[c.moving].designation,
                                  parts[c.moving].name, parts[c.other].designation, parts[c.other].name, amount),
                      pair});
  }
  return issues;
}

}  // namespace velk
