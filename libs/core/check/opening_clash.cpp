/*
 * Moves each part that has a motion through eight equal steps and tests its box against the other
 * parts' closed boxes. Parts are first grouped into classes, class_hits finds the hits between
 * classes, and these are then turned back into parts. opening_clashes lists the pairs,
 * clashing_parts marks the parts involved, and check_openings writes a capped list of entries with
 * a count of the rest. Motions are matched to parts by index, and hits are indexed by the class
 * that moves.
 */
#include "core/check/opening_clash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "core/check/box_grid.h"
#include "core/check/finding_cap.h"
#include "core/check/finding_texts.h"
#include "core/check/part_classes.h"
#include "core/check/part_places.h"
#include "core/check/kept_hardware.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/i18n/bazis_terms.h"
#include "core/i18n/message.h"
#include "core/parts/part_label.h"

namespace velk {

namespace {

constexpr double radians_per_degree = 0.017453292519943295;
// Step k stands for the opening fraction (k + 1) / 8, so step 0 is already an eighth open and step
// 7 is fully open. For a door that is 11.875° a step, up to 95°.
constexpr int steps = 8;

// The place's origin is the low corner, so the centre lies half a size further. The axes keep
// their defaults; a slide leaves them so, while a turn or a flap writes its own.
OrientedBox closed_box(const PartPlace& p) {
  OrientedBox b;
  for (int a = 0; a < 3; ++a) b.centre[a] = p.origin[a] + p.size[a] / 2;
  b.hu = p.size[0] / 2;
  b.hv = p.size[1] / 2;
  b.hw = p.size[2] / 2;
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

// The boxes must share more than 0.5 mm along all three axes: ranges 0 to 100 and 99.6 to 200 do
// not meet, 0 to 100 and 99.4 to 200 do. A bound that is not a number fails its comparison, so
// such a box meets nothing, which class_hits has to allow for.
bool extents_meet(const Box& a, const Box& b) {
  for (int k = 0; k < 3; ++k)
    if (!(a.lo[k] < b.hi[k] - 0.5 && a.hi[k] - 0.5 > b.lo[k])) return false;
  return true;
}

// One overload per kind of motion, for std::visit. The t runs from 0, closed, to 1, fully open,
// and the box is taken by value so that the closed one stays as it was.
struct Mover {
  double t;
  OrientedBox operator()(const Slide& s, OrientedBox b) const {
    for (int k = 0; k < 3; ++k) b.centre[k] += t * s.offset[k];
    return b;
  }
  // Turns about the upright line through the pivot, by up to 95°, with sign giving the direction.
  // For pivot (0, 516), sign -1 and a closed centre at x 300, z 508, full opening puts the centre
  // at about x -18.2, z 815.6. The axes are written afresh, not turned from the old ones, so the
  // box passed in must be the closed one.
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
  // The same turn about a line along x, with no sign: what hangs below the pivot swings towards
  // greater z. A point 300 below the pivot line ends, at 95°, 298.9 further out and 26.1 above it.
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

// Each step starts again from the closed box, so rounding does not build up from step to step. A
// new kind of motion in FrontMotion needs its own overload in Mover, or this does not compile.
OrientedBox moved(const FrontMotion& m, const OrientedBox& closed, double t) {
  return std::visit([&](const auto& motion) { return Mover{t}(motion, closed); }, m);
}

Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Two parts that slide by exactly the same offset keep their distance, so they cannot run into
// each other. Turns and flaps never count as the same here, nor does a part without a motion.
bool same_slide(const std::optional<FrontMotion>& a, const std::optional<FrontMotion>& b) {
  const auto* sa = a ? std::get_if<Slide>(&*a) : nullptr;
  const auto* sb = b ? std::get_if<Slide>(&*b) : nullptr;
  return sa && sb && sa->offset == sb->offset;
}

}  // namespace

// Two boxes are apart exactly when some face normal of either, or some cross product of an edge of
// each, separates them: 3 + 3 + 9 axes. For boxes with the same axes, three of the nine products
// are zero vectors and are passed on as they are.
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

namespace {

// Parts alike in their closed box and their motion share a class: a part's clashes are its
// class's, less itself. Copies of one unit standing in one place so cost one test per pair of
// classes, not per pair of parts.
struct MotionClasses {
  PartClasses parts;
  // Indexed by class number, not by part; empty for a class that stands still.
  std::vector<std::optional<FrontMotion>> motion;  // each class's
  std::size_t of(std::size_t i) const { return parts.of[i]; }
};

// The motion is left out of the hash. Parts in one place with different motions then share a hash
// value, and the comparison in motion_classes tells them apart.
std::size_t closed_place_hash(const PartPlace& p) {
  std::size_t h = 0;
  for (int a = 0; a < 3; ++a) {
    h = h * 1000003 ^ std::hash<double>{}(p.origin[a]);
    h = h * 1000003 ^ std::hash<double>{}(p.size[a]);
  }
  return h;
}

MotionClasses motion_classes(std::span<const PartPlace> parts, std::span<const std::optional<FrontMotion>> motions) {
  // The list of motions may be shorter than the parts; a part beyond its end stands still.
  auto motion_of = [&](std::size_t i) { return i < motions.size() ? motions[i] : std::nullopt; };
  MotionClasses c{part_classes(
                      parts.size(), [&](std::size_t i) { return closed_place_hash(parts[i]); },
                      [&](std::size_t i, std::size_t j) {
                        // Exact comparison, because one part's box and motion will stand for the
                        // whole class. The smallest difference in place makes a class of its own.
                        return parts[i].origin == parts[j].origin && parts[i].size == parts[j].size &&
                               motion_of(i) == motion_of(j);
                      }),
                  {}};
  c.motion.reserve(c.parts.count());
  for (std::size_t k = 0; k < c.parts.count(); ++k) c.motion.push_back(motion_of(c.parts.first(k)));
  return c;
}

// A class the moving class runs into, at the first step (0 to 7) at which it does.
struct ClassHit {
  std::size_t step = 0;
  std::size_t other = 0;
};

// For each class that moves, the classes it runs into, by step and then by class.
std::vector<std::vector<ClassHit>> class_hits(std::span<const PartPlace> parts, const MotionClasses& classes) {
  const std::size_t n = classes.parts.count();
  std::vector<OrientedBox> closed;
  std::vector<Box> closed_ext;
  for (std::size_t k = 0; k < n; ++k) {
    closed.push_back(closed_box(parts[classes.parts.first(k)]));
    closed_ext.push_back(extent_of(closed.back()));
  }
  // The grid holds closed boxes, since whatever a mover runs into is taken closed. Its indices are
  // class numbers.
  const BoxGrid grid(closed_ext);
  std::vector<std::vector<ClassHit>> hits(n);
  std::vector<std::size_t> candidates;
  for (std::size_t j = 0; j < n; ++j) {
    const std::optional<FrontMotion>& motion = classes.motion[j];
    if (!motion) continue;
    std::array<OrientedBox, steps> boxes;
    std::array<Box, steps> ext;
    // Starting from the closed extent makes the sweep cover the closed position too, so one query
    // finds the candidates for both the closed test and the eight steps.
    Box sweep{closed_ext[j].lo, closed_ext[j].hi};
    for (std::size_t k = 0; k < steps; ++k) {
      boxes[k] = moved(*motion, closed[j], double(k + 1) / steps);
      ext[k] = extent_of(boxes[k]);
      for (int a = 0; a < 3; ++a) {
        sweep.lo[a] = std::min(sweep.lo[a], ext[k].lo[a]);
        sweep.hi[a] = std::max(sweep.hi[a], ext[k].hi[a]);
      }
      // A step whose extent is not a number must not be hidden by the minimum and maximum.
      for (int a = 0; a < 3; ++a)
        if (std::isnan(ext[k].lo[a]) || std::isnan(ext[k].hi[a])) sweep.lo[a] = std::nan("");
    }
    candidates.clear();
    grid.for_each_near(sweep, [&](std::size_t i) { candidates.push_back(i); });
    // A part that the whole sweep (which holds the closed box and every step) does not meet is met
    // at no step; a sweep that is not a number tells nothing.
    bool sweep_is_number = true;
    // extents_meet answers false for a sweep that is not a number, which would drop all the
    // candidates. Passing over that shortcut still lets the steps with proper extents be tested.
    for (int a = 0; a < 3; ++a) sweep_is_number = sweep_is_number && !std::isnan(sweep.lo[a]) && !std::isnan(sweep.hi[a]);
    for (std::size_t i : candidates) {
      if (sweep_is_number && !extents_meet(sweep, closed_ext[i])) continue;
      // A drawer front and its box move as one, as do copies of a front that slides.
      if (same_slide(motion, classes.motion[i])) continue;
      // A pair that overlaps closed would be hit at the first step without the opening being the
      // cause. A class is also its own candidate: doors standing in one place overlap closed and
      // so do not clash with each other.
      if (extents_meet(closed_ext[j], closed_ext[i]) && boxes_overlap(closed[j], closed[i])) continue;
      // The search ends at the first step that hits, so a pair of classes gives one hit even if
      // the boxes stay in contact. The cheaper extents test goes first.
      for (std::size_t k = 0; k < steps; ++k)
        if (extents_meet(ext[k], closed_ext[i]) && boxes_overlap(boxes[k], closed[i])) {
          hits[j].push_back({k, i});
          break;
        }
    }
    // The grid gives candidates in its own order; each_clash_of relies on hits coming by step to
    // know when it may stop.
    std::ranges::sort(hits[j], [](const ClassHit& a, const ClassHit& b) {
      return a.step != b.step ? a.step < b.step : a.other < b.other;
    });
  }
  return hits;
}

// Mover j's clashes in the order of the step-by-step test (by step, then by the part run into),
// at most `most` of them, handed to `take` as (other, step).
template <class Take>
void each_clash_of(std::size_t j, const MotionClasses& classes, const std::vector<std::vector<ClassHit>>& hits,
                   std::size_t most, Take&& take) {
  // Classes hit at the same step can have interleaved part indices, so a step is gathered in full
  // before cutting. With parts 1 and 5 in one class, 2 and 6 in another and most = 2, the answer
  // is 1 and 2, not 1 and 5. The most must be at least 1, since found.back() is read once that
  // many are found.
  std::vector<std::pair<std::size_t, std::size_t>> found;  // (step, other)
  for (const ClassHit& h : hits[classes.of(j)]) {
    // The hits come by step: once enough are found, those of a later step are not listed.
    if (found.size() >= most && h.step != found.back().first) break;
    std::size_t taken = 0;
    for (std::size_t i : classes.parts.parts_of(h.other)) {
      // The mover is skipped before it is counted, so it does not use up one of the places taken
      // from its own class.
      if (i == j) continue;
      if (taken++ == most) break;
      found.emplace_back(h.step, i);
    }
  }
  std::ranges::sort(found);
  if (found.size() > most) found.resize(most);
  for (const auto& [step, other] : found) take(other, step);
}

// The number of clashes of mover j.
std::size_t clash_count_of(std::size_t j, const MotionClasses& classes, const std::vector<std::vector<ClassHit>>& hits) {
  std::size_t count = 0;
  // The comparison is worth 1 for the mover's own class, taking the mover itself off: a class of
  // four that hits itself gives three clashes. The mover belongs to that class, so the subtraction
  // cannot go below zero.
  for (const ClassHit& h : hits[classes.of(j)]) count += classes.parts.size(h.other) - (h.other == classes.of(j));
  return count;
}

}  // namespace

std::vector<Clash> opening_clashes(std::span<const BuiltPart> parts,
                                   std::span<const std::optional<FrontMotion>> motions) {
  const CheckedParts checked(parts);
  const MotionClasses classes = motion_classes(checked.places, motions);
  const auto hits = class_hits(checked.places, classes);
  std::vector<Clash> clashes;
  const std::size_t n = std::min(parts.size(), motions.size());
  // With the limit at the number of parts nothing is cut off, since a mover has fewer clashes than
  // there are parts.
  for (std::size_t j = 0; j < n; ++j)
    each_clash_of(j, classes, hits, parts.size(), [&](std::size_t i, std::size_t step) {
      clashes.push_back({j, i, double(step + 1) / steps});
    });
  return clashes;
}

std::vector<std::size_t> clashing_parts(std::span<const BuiltPart> parts,
                                        std::span<const std::optional<FrontMotion>> motions) {
  const CheckedParts checked(parts);
  const MotionClasses classes = motion_classes(checked.places, motions);
  const auto hits = class_hits(checked.places, classes);
  // A class that runs into another marks both wholly; into itself, it marks itself when it has two parts.
  std::vector<char> marked_class(classes.parts.count(), 0);
  // Works on classes without writing out pairs: forty doors hitting forty posts are one hit here,
  // not 1,600.
  for (std::size_t m = 0; m < hits.size(); ++m)
    for (const ClassHit& h : hits[m])
      if (h.other != m) marked_class[m] = marked_class[h.other] = 1;
      else if (classes.parts.size(m) >= 2) marked_class[m] = 1;
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (marked_class[classes.of(i)]) out.push_back(i);
  return out;
}

std::vector<Point> hinge_points(const Project& project) {
  const std::string hinge = lookup_bazis_term("library.hinge");
  std::vector<Point> points;
  for (std::span<const HardwareItem> items : hardware_groups(project).groups)
    for (const HardwareItem& item : items)
      if (item.furniture.kind == hinge) points.push_back(item.world.origin);
  return points;
}

std::vector<Issue> check_openings(const Project& project, std::span<const BuiltPart> parts) {
  return check_openings(project, CheckedParts(parts));
}

std::vector<Issue> check_openings(const Project& project, const CheckedParts& checked) {
  const std::span<const BuiltPart> parts = checked.parts;
  const auto motions = front_motions(checked, hinge_points(project));
  const MotionClasses classes = motion_classes(checked.places, motions);
  const auto hits = class_hits(checked.places, classes);
  KindFindings out;
  // Clashes that are counted but not listed, over all movers.
  std::size_t left = 0;
  for (std::size_t j = 0; j < parts.size(); ++j) {
    if (!motions[j]) continue;
    std::size_t listed = 0;
    // Once the list is full the remaining movers are only counted, which needs no list of their
    // parts. The callback asks again because the list can fill up partway through one mover.
    if (out.listing())
      each_clash_of(j, classes, hits, findings_listed_per_kind, [&](std::size_t i, std::size_t step) {
        if (!out.listing()) return;
        ++listed;
        const double fraction = double(step + 1) / steps;
        const bool slides = std::holds_alternative<Slide>(*motions[j]);
        // A slide is told as a share of its travel, other motions as an angle. Step index 3 is
        // half open: 47.5°, shown as 48°; step index 2 of a slide is 37.5%, shown as 38%.
        const std::string amount = slides ? whole_number(100 * fraction) + "%" : whole_number(95 * fraction) + "°";
        out.add({std::string(msg("Opening")),
                 fmt::format(msg("“{}” hits “{}” when opened to {}"), part_label(parts[j]), part_label(parts[i]), amount),
                 {j, i}});
      });
    // Adds what this mover has beyond its listed entries. With forty doors, forty posts and a cap
    // of 1,000, the first 25 doors add 0 and the other 15 add 40 each, so 600 are left out.
    left += clash_count_of(j, classes, hits) - listed;
  }
  // The count goes in before take, which hands over the finished list and gives up out.
  out.count_left_out(left);
  return std::move(out).take(msg("Opening"));
}

}  // namespace velk
