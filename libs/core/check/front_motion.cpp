/*
 * Works out the motion each part makes when the fronts open, or none. The parts' boxes are taken
 * and the hinges sorted by X once, up front; then one pass handles the fronts that are thin along
 * X and a second those thin along Z. A door's motion is read from the hinges near its edges, a
 * drawer's from the box parts of its unit, which are given the same slide. Motions are written
 * straight into the result by part index, so a later write replaces an earlier one.
 */
#include "core/check/front_motion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

#include "core/check/part_places.h"
#include "core/geometry/frames.h"

namespace velk {

namespace {

bool is_front(const PartPlace& p) { return (p.kind == Kind::Door || p.kind == Kind::Drawer) && !p.filler; }

// The part's smallest box extent along `axis` is its thickness.
bool faces(const PartPlace& p, int axis) {
  const Point& s = p.size;
  for (int a = 0; a < 3; ++a)
    if (a != axis && !(s[axis] <= s[a])) return false;
  // Turns away a tilted front, whose box is deeper than the board: a box 300 deep around a
  // thickness of 16 is off by 284.
  return std::abs(s[axis] - p.thickness) < 0.5;
}

bool box_part_kind(const PartPlace& p) { return p.kind == Kind::Body || p.kind == Kind::Back; }

// Along the axes other than `axis`, q lies within f widened by 0.5.
bool within_face(const Box& q, const Box& f, int axis) {
  // The test is negated as a whole so that a NaN coordinate counts as outside.
  for (int a = 0; a < 3; ++a)
    if (a != axis && !(q.lo[a] >= f.lo[a] - 0.5 && q.hi[a] <= f.hi[a] + 0.5)) return false;
  return true;
}

// The hinge points by X, so that a front looks only at the hinges within its reach along X.
class HingesByX {
 public:
  explicit HingesByX(std::span<const Point> hinges) : hinges_(hinges) {
    // A NaN has no place in an ordering and would upset the sort and the binary searches, so those
    // hinges are dropped here.
    for (std::size_t k = 0; k < hinges.size(); ++k)
      if (!std::isnan(hinges[k][0])) order_.push_back(k);
    std::ranges::stable_sort(order_, [&](std::size_t a, std::size_t b) { return hinges[a][0] < hinges[b][0]; });
    // Hinges in one place (the copies of a unit) make one group with their count.
    std::map<std::array<std::uint64_t, 3>, std::size_t> group_of;
    // Walking in X order leaves the groups sorted by X too, which the binary search in
    // each_place_within relies on. The key is the exact bit pattern, so only identical coordinates
    // share a group.
    for (std::size_t k : order_) {
      const Point& p = hinges[k];
      const auto [at, fresh] = group_of.try_emplace(
          {std::bit_cast<std::uint64_t>(p[0]), std::bit_cast<std::uint64_t>(p[1]), std::bit_cast<std::uint64_t>(p[2])},
          groups_.size());
      if (fresh) groups_.push_back({p, 0});
      ++groups_[at->second].count;
    }
  }

  // The hinges whose X lies within [lo, hi] (a little more: the callers test exactly), in the
  // order of the hinge list.
  std::vector<Point> within(double lo, double hi) const {
    auto from = std::ranges::lower_bound(order_, lo - 1, {}, [&](std::size_t k) { return hinges_[k][0]; });
    std::vector<std::size_t> picked;
    for (; from != order_.end() && hinges_[*from][0] <= hi + 1; ++from) picked.push_back(*from);
    // Back to list order, so that door_facing_x sums the X values in the order the hinges were
    // given.
    std::ranges::sort(picked);
    std::vector<Point> out;
    out.reserve(picked.size());
    for (std::size_t k : picked) out.push_back(hinges_[k]);
    return out;
  }

  // The same as places with the number of hinges at each, in no particular order.
  struct Group {
    Point at;
    int count = 0;
  };
  template <class Visit>
  void each_place_within(double lo, double hi, Visit&& visit) const {
    auto from = std::ranges::lower_bound(groups_, lo - 1, {}, [](const Group& g) { return g.at[0]; });
    for (; from != groups_.end() && from->at[0] <= hi + 1; ++from) visit(*from);
  }

 private:
  // Only a view: the hinge points must outlive this index.
  std::span<const Point> hinges_;
  std::vector<std::size_t> order_;  // the hinges whose X is a number, by X
  std::vector<Group> groups_;       // by X
};

// Hinges beside the door tell which X face to pivot on, and the Z edge with more of them tells the
// hinged edge. For a door at x 500 to 516 and z 0 to 600 with two hinges at x 490, z 22, the
// centre is 508, a is 2 and b is 0, so it turns about (516, 0) with sign 1.
std::optional<FrontMotion> door_facing_x(const Box& f, const Point& size, const HingesByX& by_x) {
  const double centre = f.lo[0] + size[0] / 2;
  int near = 0, a = 0, b = 0;
  double sum_x = 0;
  for (const Point& p : by_x.within(centre - 60, centre + 60)) {
    if (!(std::abs(p[0] - centre) < 60 && f.lo[1] - 0.5 <= p[1] && p[1] <= f.hi[1] + 0.5)) continue;
    ++near;
    sum_x += p[0];
    if (std::abs(p[2] - (f.lo[2] + 20)) < 40) ++a;
    if (std::abs(p[2] - (f.hi[2] - 20)) < 40) ++b;
  }
  // A tie says nothing about the edge, so the door gets no motion. Leaving on zero hinges also
  // protects the division below.
  if (near == 0 || a == b) return std::nullopt;
  const double mean = sum_x / near;
  const bool hinges_low = centre > mean;
  const double pivot_x = hinges_low ? f.hi[0] : f.lo[0];
  const double s = hinges_low ? 1 : -1;
  if (a > b) return Turn{pivot_x, f.lo[2], s};
  return Turn{pivot_x, f.hi[2], -s};
}

void drawer_facing_x(std::span<const PartPlace> parts, std::span<const Box> ext, const PartsByObject& units,
                     std::size_t fi, std::vector<std::optional<FrontMotion>>& out) {
  const Box& f = ext[fi];
  std::vector<std::size_t> low, high;
  for (std::size_t q : units.of(parts[fi].object)) {
    if (!box_part_kind(parts[q]) || !within_face(ext[q], f, 0)) continue;
    if (ext[q].hi[0] <= f.lo[0] + 0.5) low.push_back(q);
    if (ext[q].lo[0] >= f.hi[0] - 0.5) high.push_back(q);
  }
  if (low.empty() && high.empty()) return;
  // The side with more box parts wins; equal counts go to the low side.
  const bool on_high = high.size() > low.size();
  double depth = 0;
  for (std::size_t q : on_high ? high : low)
    depth = std::max(depth, on_high ? ext[q].hi[0] - f.hi[0] : f.lo[0] - ext[q].lo[0]);
  // The front moves away from its box by 0.8 of the box's reach: a box from x 0 to a front at 500
  // gives +400.
  const Slide slide{{(on_high ? -1 : 1) * 0.8 * depth, 0, 0}};
  out[fi] = slide;
  for (std::size_t q : on_high ? high : low) out[q] = slide;
}

void drawer_facing_z(std::span<const PartPlace> parts, std::span<const Box> ext, const PartsByObject& units,
                     std::size_t fi, std::vector<std::optional<FrontMotion>>& out) {
  const Box& f = ext[fi];
  std::vector<std::size_t> box;
  double depth = 0;
  for (std::size_t q : units.of(parts[fi].object)) {
    if (!box_part_kind(parts[q]) || !within_face(ext[q], f, 2) ||
        !(ext[q].hi[2] <= f.lo[2] + 0.5))
      continue;
    box.push_back(q);
    depth = std::max(depth, f.lo[2] - ext[q].lo[2]);
  }
  // Unlike a drawer facing X, one with no box parts still opens, by a fixed 240. A box reaching
  // 450 behind the front gives 360.
  const Slide slide{{0, 0, depth > 0 ? 0.8 * depth : 240}};
  out[fi] = slide;
  for (std::size_t q : box) out[q] = slide;
}

FrontMotion door_facing_z(std::span<const PartPlace> parts, std::span<const Box> ext, const PartsByObject& units,
                          std::size_t fi, const HingesByX& by_x) {
  const Box& f = ext[fi];
  bool flap = false;
  int a = 0, b = 0;
  by_x.each_place_within(f.lo[0] - 0.5, f.hi[0] + 0.5, [&](const HingesByX::Group& g) {
    const Point& p = g.at;
    // A hinge near the top edge, inside the width and close to the back face makes a flap,
    // whatever the other hinges say. This comes before the test below because such a hinge may lie
    // slightly above the front, where that test would drop it.
    if (std::abs(p[1] - f.hi[1]) < 40 && f.lo[0] + 0.5 < p[0] && p[0] < f.hi[0] - 0.5 && std::abs(p[2] - f.lo[2]) < 40)
      flap = true;
    if (!(f.lo[0] - 0.5 <= p[0] && p[0] <= f.hi[0] + 0.5 && f.lo[1] - 0.5 <= p[1] && p[1] <= f.hi[1] + 0.5)) return;
    if (std::abs(p[0] - (f.lo[0] + 20)) < 40) a += g.count;
    if (std::abs(p[0] - (f.hi[0] - 20)) < 40) b += g.count;
  });
  if (flap) return Flap{f.hi[1], f.hi[2]};
  const Turn left{f.lo[0], f.hi[2], -1};
  const Turn right{f.hi[0], f.hi[2], 1};
  if (a > b) return left;
  if (a < b) return right;
  // The hinges do not tell: the right-hand door of a pair is hinged on its right edge.
  auto neighbour = [&](bool on_left) {
    // The door itself is among these parts, but its far edge is its own width away, so it does not
    // match unless it is narrower than 10.
    for (std::size_t g : units.of(parts[fi].object)) {
      const Box& e = ext[g];
      if (parts[g].kind != Kind::Door) continue;
      if (!(std::abs(e.lo[2] - f.lo[2]) < 0.5 && e.lo[1] < f.hi[1] && e.hi[1] > f.lo[1])) continue;
      if (on_left ? std::abs(e.hi[0] - f.lo[0]) < 10 : std::abs(e.lo[0] - f.hi[0]) < 10) return true;
    }
    return false;
  };
  // Only a neighbour on the left alone moves the hinges to the right; with neighbours on both
  // sides or none the door keeps the left edge.
  if (neighbour(true) && !neighbour(false)) return right;
  return left;
}

}  // namespace

std::vector<std::optional<FrontMotion>> front_motions(std::span<const BuiltPart> parts,
                                                      std::span<const Point> hinge_points) {
  // The temporary lasts until the call returns, and the result holds plain values, so nothing
  // refers to it afterwards.
  return front_motions(CheckedParts(parts), hinge_points);
}

std::vector<std::optional<FrontMotion>> front_motions(const CheckedParts& checked, std::span<const Point> hinge_points) {
  const std::span<const PartPlace> parts = checked.places;
  const PartsByObject& units = checked.units;
  std::vector<std::optional<FrontMotion>> out(parts.size());
  std::vector<Box> ext;
  ext.reserve(parts.size());
  for (const PartPlace& p : parts) ext.push_back(p.box());
  const HingesByX by_x(hinge_points);
  for (std::size_t f = 0; f < parts.size(); ++f) {
    if (!is_front(parts[f]) || !faces(parts[f], 0)) continue;
    if (parts[f].kind == Kind::Door) {
      if (auto m = door_facing_x(ext[f], parts[f].size, by_x)) out[f] = *m;
    } else {
      drawer_facing_x(parts, ext, units, f, out);
    }
  }
  for (std::size_t f = 0; f < parts.size(); ++f) {
    // A front equally thin along X and Z passes both tests, and the motion from this pass then
    // stands.
    if (!is_front(parts[f]) || !faces(parts[f], 2)) continue;
    if (parts[f].kind == Kind::Door)
      out[f] = door_facing_z(parts, ext, units, f, by_x);
    else
      drawer_facing_z(parts, ext, units, f, out);
  }
  return out;
}

}  // namespace velk
