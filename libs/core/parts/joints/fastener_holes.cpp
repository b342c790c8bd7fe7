/*
 * Turns planned fasteners into holes on the built parts. For each position along a joint,
 * fastener_holes_at works out hole offsets in the joint's axes, and drill converts them to the
 * part's axes and checks that they stay inside. drill_fasteners merges the results part by part,
 * and add_part_holes runs the whole chain, with hardware holes last. Parts are referred to by
 * index, so the list must keep its order between planning and drilling.
 */
#include "core/parts/joints/fastener_holes.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "core/geometry/point_dot.h"
#include "core/i18n/message.h"
#include "core/model/queries.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/joints/hole_merge.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// To a millionth, halves away from zero, never a negative zero.
double round_micro(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  // Minus zero compares equal to zero, so this also turns a tiny negative such as -0.0000001 into
  // plain 0.
  return r == 0 ? 0.0 : r;
}

Point to_part_axes(const Frame& f, const Point& v) {
  return {round_micro(dot(v, f.x)), round_micro(dot(v, f.y)), round_micro(dot(v, f.z))};
}

bool inside_part(const BuiltPart& part, const Point& p) {
  // The tolerance lets a hole start or end exactly on a face despite rounding.
  constexpr double tol = 1e-6;
  return p[0] >= -tol && p[0] <= part.size[0] + tol && p[1] >= -tol && p[1] <= part.size[1] + tol && p[2] >= -tol &&
         p[2] <= part.thickness + tol;
}

// The hole at joint offset (X, Y, Z + t) with joint direction `dir`, in the part's axes; none
// when it leaves the part.
struct Drilled {
  Point entry, end, dir;
  bool inside = false;
};

Drilled drill(const BuiltPart& part, const Joint& joint, const Point& offset, double t, const Point& dir,
              double depth) {
  const Frame& f = *part.frame;
  Point world, world_dir;
  for (int k = 0; k < 3; ++k) {
    // The frame's origin is subtracted for the point only; a direction has no position and is just
    // turned.
    world[k] = joint.origin[k] + offset[0] * joint.x[k] + offset[1] * joint.y[k] + (offset[2] + t) * joint.z[k] -
               f.origin[k];
    world_dir[k] = dir[0] * joint.x[k] + dir[1] * joint.y[k] + dir[2] * joint.z[k];
  }
  Drilled d{to_part_axes(f, world), {}, to_part_axes(f, world_dir)};
  for (int k = 0; k < 3; ++k) d.end[k] = round_micro(d.entry[k] + d.dir[k] * depth);
  // The part is treated as a box, so when both ends are inside, the whole axis of the hole is too.
  // The hole's radius is not considered.
  d.inside = inside_part(part, d.entry) && inside_part(part, d.end);
  return d;
}

}  // namespace

Result<std::vector<PlacedHole>> fastener_holes_at(const Def& def, std::span<const BuiltPart> parts, const Joint& joint,
                                                  double t) {
  if (joint.a >= parts.size() || joint.b >= parts.size()) return fail(msg("a part without a position"));
  const double ta = parts[joint.a].thickness;
  const double tb = parts[joint.b].thickness;
  std::vector<PlacedHole> out;
  for (const HoleDef& h : def.holes) {
    // Any panel other than "a" means the joint's second part.
    const bool in_face = h.panel == "a";
    const std::size_t index = in_face ? joint.a : joint.b;
    const BuiltPart& part = parts[index];
    if (!part.frame) return fail(msg("a part without a position"));
    Point offset;
    // Each coordinate is a fixed amount plus shares of both thicknesses: at 0 with at_t 0.5 and a
    // 16 mm first part gives 8.
    for (int k = 0; k < 3; ++k) offset[k] = h.at[k] + h.at_t[k] * ta + h.at_tb[k] * tb;
    // Offsets along the joint point towards its middle from either end.
    if (t > joint.length / 2) offset[2] = -offset[2];
    Point dir = h.dir;
    // The joint's side flips Y in the offset and the direction together, so an inward hole keeps
    // pointing the same way relative to its joint.
    if (h.inward) {
      offset[1] *= joint.side;
      dir[1] *= joint.side;
    }
    const double depth = h.depth + h.depth_t * ta;
    const Drilled d = drill(part, joint, offset, t, dir, depth);
    if (!d.inside)
      return fail(fmt::format(msg("“{}”: hole ⌀{}×{} in “{}” goes outside the part (entry {}, end {})"),
                              name_proper(def.name), message_number_text(h.diameter), message_number_text(depth), part.name,
                              coords_text(d.entry), coords_text(d.end)));
    out.push_back({index, d.entry, d.dir, h.diameter, depth});
    // Extra rows apply only to holes in the first part and need a positive grid.
    if (!in_face || !(def.grid > 0)) continue;
    for (int sign : {-1, 1}) {
      // rows[0] counts the rows towards negative Y and rows[1] those towards positive Y. A grid of
      // 32 with rows 1 and 2 adds holes at -32, +32 and +64 from the main one.
      const std::uint32_t rows = def.rows[sign < 0 ? 0 : 1];
      for (std::uint32_t k = 1; k <= rows; ++k) {
        Point row = offset;
        row[1] += sign * double(k) * def.grid;
        const Drilled r = drill(part, joint, row, t, dir, depth);
        if (r.inside) out.push_back({index, r.entry, r.dir, h.diameter, depth});
      }
    }
  }
  return out;
}

Status drill_fasteners(std::span<const PlannedFastener> planned, std::vector<BuiltPart>& parts) {
  // One merger per part that gets holes, made when its first hole comes: an edit drills a few
  // parts of a long list.
  std::unordered_map<std::size_t, HoleMerger> mergers;
  for (const PlannedFastener& f : planned)
    for (double t : f.positions) {
      // All holes of one fastener are worked out before any is merged, so a fastener that fails
      // adds none of its own.
      const std::vector<PlacedHole> holes = VELK_TRY(fastener_holes_at(f.def, parts, f.joint, t));
      for (const PlacedHole& hole : holes)
        mergers.try_emplace(hole.part, parts[hole.part].holes)
            .first->second.merge({hole.pos, hole.dir, hole.diameter, hole.depth});
    }
  return {};
}

Status add_part_holes(const Project& project, std::vector<BuiltPart>& parts) {
  const std::vector<PlannedFastener> planned = VELK_TRY(plan_fastener_holes(project, parts));
  VELK_TRY(drill_fasteners(planned, parts));
  // Hardware comes after the fasteners, and its result is dropped here, so it does not affect the
  // returned status.
  drill_hardware_holes(project, parts);
  return {};
}

}  // namespace velk
