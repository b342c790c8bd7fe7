#include "core/check/front_motion.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/frames.h"

namespace velk {

namespace {

Box extent_of(const BuiltPart& p) {
  Box e{p.box_origin, {}};
  for (int a = 0; a < 3; ++a) e.hi[a] = p.box_origin[a] + p.box_size[a];
  return e;
}

bool is_front(const BuiltPart& p) { return (p.kind == Kind::Door || p.kind == Kind::Drawer) && !p.filler; }

// The part's smallest box extent along `axis` is its thickness.
bool faces(const BuiltPart& p, int axis) {
  const Point& s = p.box_size;
  for (int a = 0; a < 3; ++a)
    if (a != axis && !(s[axis] <= s[a])) return false;
  return std::abs(s[axis] - p.thickness) < 0.5;
}

bool box_part_kind(const BuiltPart& p) { return p.kind == Kind::Body || p.kind == Kind::Back; }

// Along the axes other than `axis`, q lies within f widened by 0.5.
bool within_face(const Box& q, const Box& f, int axis) {
  for (int a = 0; a < 3; ++a)
    if (a != axis && !(q.lo[a] >= f.lo[a] - 0.5 && q.hi[a] <= f.hi[a] + 0.5)) return false;
  return true;
}

std::optional<FrontMotion> door_facing_x(const Box& f, const Point& size, std::span<const Point> hinges) {
  const double centre = f.lo[0] + size[0] / 2;
  int near = 0, a = 0, b = 0;
  double sum_x = 0;
  for (const Point& p : hinges) {
    if (!(std::abs(p[0] - centre) < 60 && f.lo[1] - 0.5 <= p[1] && p[1] <= f.hi[1] + 0.5)) continue;
    ++near;
    sum_x += p[0];
    if (std::abs(p[2] - (f.lo[2] + 20)) < 40) ++a;
    if (std::abs(p[2] - (f.hi[2] - 20)) < 40) ++b;
  }
  if (near == 0 || a == b) return std::nullopt;
  const double mean = sum_x / near;
  const bool hinges_low = centre > mean;
  const double pivot_x = hinges_low ? f.hi[0] : f.lo[0];
  const double s = hinges_low ? 1 : -1;
  if (a > b) return Turn{pivot_x, f.lo[2], s};
  return Turn{pivot_x, f.hi[2], -s};
}

void drawer_facing_x(std::span<const BuiltPart> parts, std::span<const Box> ext, std::size_t fi,
                     std::vector<std::optional<FrontMotion>>& out) {
  const Box& f = ext[fi];
  std::vector<std::size_t> low, high;
  for (std::size_t q = 0; q < parts.size(); ++q) {
    if (parts[q].object != parts[fi].object || !box_part_kind(parts[q]) || !within_face(ext[q], f, 0)) continue;
    if (ext[q].hi[0] <= f.lo[0] + 0.5) low.push_back(q);
    if (ext[q].lo[0] >= f.hi[0] - 0.5) high.push_back(q);
  }
  if (low.empty() && high.empty()) return;
  const bool on_high = high.size() > low.size();
  double depth = 0;
  for (std::size_t q : on_high ? high : low)
    depth = std::max(depth, on_high ? ext[q].hi[0] - f.hi[0] : f.lo[0] - ext[q].lo[0]);
  const Slide slide{{(on_high ? -1 : 1) * 0.8 * depth, 0, 0}};
  out[fi] = slide;
  for (std::size_t q : on_high ? high : low) out[q] = slide;
}

void drawer_facing_z(std::span<const BuiltPart> parts, std::span<const Box> ext, std::size_t fi,
                     std::vector<std::optional<FrontMotion>>& out) {
  const Box& f = ext[fi];
  std::vector<std::size_t> box;
  double depth = 0;
  for (std::size_t q = 0; q < parts.size(); ++q) {
    if (parts[q].object != parts[fi].object || !box_part_kind(parts[q]) || !within_face(ext[q], f, 2) ||
        !(ext[q].hi[2] <= f.lo[2] + 0.5))
      continue;
    box.push_back(q);
    depth = std::max(depth, f.lo[2] - ext[q].lo[2]);
  }
  const Slide slide{{0, 0, depth > 0 ? 0.8 * depth : 240}};
  out[fi] = slide;
  for (std::size_t q : box) out[q] = slide;
}

FrontMotion door_facing_z(std::span<const BuiltPart> parts, std::span<const Box> ext, std::size_t fi,
                          std::span<const Point> hinges) {
  const Box& f = ext[fi];
  for (const Point& p : hinges)
    if (std::abs(p[1] - f.hi[1]) < 40 && f.lo[0] + 0.5 < p[0] && p[0] < f.hi[0] - 0.5 && std::abs(p[2] - f.lo[2]) < 40)
      return Flap{f.hi[1], f.hi[2]};
  const Turn left{f.lo[0], f.hi[2], -1};
  const Turn right{f.hi[0], f.hi[2], 1};
  int a = 0, b = 0;
  for (const Point& p : hinges) {
    if (!(f.lo[0] - 0.5 <= p[0] && p[0] <= f.hi[0] + 0.5 && f.lo[1] - 0.5 <= p[1] && p[1] <= f.hi[1] + 0.5)) continue;
    if (std::abs(p[0] - (f.lo[0] + 20)) < 40) ++a;
    if (std::abs(p[0] - (f.hi[0] - 20)) < 40) ++b;
  }
  if (a > b) return left;
  if (a < b) return right;
  // The hinges do not tell: the right-hand door of a pair is hinged on its right edge.
  auto neighbour = [&](bool on_left) {
    for (std::size_t g = 0; g < parts.size(); ++g) {
      const Box& e = ext[g];
      if (parts[g].kind != Kind::Door || parts[g].object != parts[fi].object) continue;
      if (!(std::abs(e.lo[2] - f.lo[2]) < 0.5 && e.lo[1] < f.hi[1] && e.hi[1] > f.lo[1])) continue;
      if (on_left ? std::abs(e.hi[0] - f.lo[0]) < 10 : std::abs(e.lo[0] - f.hi[0]) < 10) return true;
    }
    return false;
  };
  if (neighbour(true) && !neighbour(false)) return right;
  return left;
}

}  // namespace

std::vector<std::optional<FrontMotion>> front_motions(std::span<const BuiltPart> parts,
                                                      std::span<const Point> hinge_points) {
  std::vector<std::optional<FrontMotion>> out(parts.size());
  std::vector<Box> ext;
  ext.reserve(parts.size());
  for (const BuiltPart& p : parts) ext.push_back(extent_of(p));
  for (std::size_t f = 0; f < parts.size(); ++f) {
    if (!is_front(parts[f]) || !faces(parts[f], 0)) continue;
    if (parts[f].kind == Kind::Door) {
      if (auto m = door_facing_x(ext[f], parts[f].box_size, hinge_points)) out[f] = *m;
    } else {
      drawer_facing_x(parts, ext, f, out);
    }
  }
  for (std::size_t f = 0; f < parts.size(); ++f) {
    if (!is_front(parts[f]) || !faces(parts[f], 2)) continue;
    if (parts[f].kind == Kind::Door)
      out[f] = door_facing_z(parts, ext, f, hinge_points);
    else
      drawer_facing_z(parts, ext, f, out);
  }
  return out;
}

}  // namespace velk
