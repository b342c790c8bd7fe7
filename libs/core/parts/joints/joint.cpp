/*
 * Decides from the parts' world boxes whether one panel's edge rests on another's face, and lays
 * out the joint's axes. The panels' normals must lie along two different world axes, p and q,
 * which leaves r for the joint line. Contact is then tested along p, overlap along r and
 * containment along q.
 */
#include "core/parts/joints/joint.h"

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

constexpr double contact_tolerance = 1e-6;

// The world axis along which a frame's z lies, or none for a tilted panel.
std::optional<int> normal_axis(const Frame& f) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(f.z[k]) > 0.999999999) return k;
  return std::nullopt;
}

struct WorldBox {
  Point lo, hi;
};

WorldBox world_box(const BuiltPart& p) {
  WorldBox b{p.box_origin, p.box_origin};
  for (int k = 0; k < 3; ++k) b.hi[k] += p.box_size[k];
  return b;
}

}  // namespace

std::optional<Joint> find_joint(std::span<const BuiltPart> parts, std::size_t i, std::size_t j) {
  if (i >= parts.size() || j >= parts.size()) return std::nullopt;
  const BuiltPart& face = parts[i];
  const BuiltPart& edge = parts[j];
  if (!face.frame || !edge.frame) return std::nullopt;
  const auto p = normal_axis(*face.frame);
  const auto q = normal_axis(*edge.frame);
  if (!p || !q || *p == *q) return std::nullopt;
  // The three axis indices add up to 3, so normals along 0 and 1 leave r = 2.
  const int r = 3 - *p - *q;
  const WorldBox P = world_box(face);
  const WorldBox Q = world_box(edge);

  int s = 0;
  if (std::abs(Q.lo[*p] - P.hi[*p]) < contact_tolerance) s = 1;
  else if (std::abs(P.lo[*p] - Q.hi[*p]) < contact_tolerance) s = -1;
  else return std::nullopt;

  const double start = std::max(P.lo[r], Q.lo[r]);
  const double length = std::min(P.hi[r], Q.hi[r]) - start;
  // Negated so that a NaN length is refused too.
  if (!(length > contact_tolerance)) return std::nullopt;
  if (!(Q.lo[*q] >= P.lo[*q] - contact_tolerance && Q.hi[*q] <= P.hi[*q] + contact_tolerance)) return std::nullopt;

  Joint joint{.a = i, .b = j, .length = length};
  joint.origin[*p] = s > 0 ? P.hi[*p] : P.lo[*p];
  joint.origin[*q] = (Q.lo[*q] + Q.hi[*q]) / 2;
  joint.origin[r] = start;
  joint.x[*p] = s;
  // A horizontal edge panel gets +Y whichever way its own z points; an upright one keeps the sign
  // of its z.
  joint.y[*q] = (*q == 1 || edge.frame->z[*q] >= 0) ? 1 : -1;
  joint.z[r] = 1;
  const bool flat_above = *q == 1 && (Q.lo[1] + Q.hi[1]) / 2 > (P.lo[1] + P.hi[1]) / 2;
  joint.side = flat_above ? -1 : 1;
  return joint;
}

std::vector<Joint> find_joints(std::span<const BuiltPart> parts, std::span<const std::size_t> indices) {
  std::vector<Joint> out;
  // Both orders are tried because the face and edge roles differ.
  for (std::size_t first : indices)
    for (std::size_t second : indices)
      if (first != second)
        if (auto joint = find_joint(parts, first, second)) out.push_back(*joint);
  return out;
}

}  // namespace velk
