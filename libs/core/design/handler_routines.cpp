/*
 * Independent helpers for the command handlers, which compute their answers from the built parts,
 * the project's lists or a command's parameters. They keep no state; only `countertop_span` builds
 * on another of them, taking its box from `unit_bounds`.
 */
#include "core/design/handler_routines.h"

#include <algorithm>
#include <array>

#include "core/geometry/segments.h"
#include "core/model/queries.h"

namespace velk {

// Each crossing of the ray flips `inside`, so an odd number of crossings means the point is
// within.
bool point_in_contour(std::span<const Seg> segs, double x, double y) {
  bool inside = false;
  for (const Seg& s : segs) {
    std::vector<Pair> line = tessellate_segment(s, mesh_chord_tolerance);
    // The closing point is added by hand; a circle has no separate end, so it closes on its start.
    line.push_back(std::holds_alternative<SegCircle>(s) ? segment_start(s) : segment_end(s));
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const Pair& p = line[i];
      const Pair& q = line[i + 1];
      // An end exactly at y counts as not above, so a corner the outline passes through is counted
      // once. Level edges are skipped as well, which keeps the division below from dividing by
      // zero.
      if ((p[1] > y) == (q[1] > y)) continue;
      // From (0, 0) to (10, 20) with y = 5 the crossing lies at 10 * 5 / 20 = 2.5, so a point at x
      // = 1 flips and one at x = 4 does not.
      const double cross_x = p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]);
      if (cross_x > x) inside = !inside;
    }
  }
  return inside;
}

std::optional<Box> unit_bounds(std::span<const BuiltPart> parts, Id object) {
  std::optional<Box> box;
  for (const BuiltPart& p : parts) {
    if (p.object != object) continue;
    Point lo = p.box_origin, hi = p.box_origin;
    for (int k = 0; k < 3; ++k) hi[k] += p.box_size[k];
    // The first part seeds the box; starting from a zero box would pull the origin into it.
    if (!box) {
      box = Box{lo, hi};
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      box->lo[k] = std::min(box->lo[k], lo[k]);
      box->hi[k] = std::max(box->hi[k], hi[k]);
    }
  }
  return box;
}

std::optional<TopSpan> countertop_span(std::span<const BuiltPart> parts, std::span<const Countertop> countertops,
                                       const Wall& wall, const Point& origin, Id id) {
  const std::optional<Box> box = unit_bounds(parts, id);
  if (!box) return std::nullopt;
  TopSpan span;
  const bool back = std::holds_alternative<WallBack>(wall);
  // The back wall runs along x, the side walls along z.
  const int along = back ? 0 : 2;
  span.from = box->lo[along];
  span.to = box->hi[along];
  span.top = box->hi[1];
  auto it = std::ranges::find(countertops, id, &Countertop::id);
  span.depth = it == countertops.end() ? 600 : it->depth;
  // The gap is measured from the origin for the back and left walls, but from the wall's own x for
  // the right one: a wall at 3000 and a box ending at 2980 give 20.
  if (back) span.gap = box->lo[2] - origin[2];
  else if (std::holds_alternative<WallLeft>(wall)) span.gap = box->lo[0] - origin[0];
  else span.gap = std::get<WallRight>(wall).x - box->hi[0];
  return span;
}

json::Value extra_unit_params(const json::Value& params) {
  // A key missing here is passed on as a setting of the units, so a new key of the run itself has
  // to be added and the array size raised.
  static constexpr std::array<std::string_view, 13> run_keys = {
      "replace", "origin", "base",   "wall",   "countertop", "wall_bottom", "left",
      "right",   "plinth", "length", "cornice", "visor",     "top_plinth"};
  json::Object extra;
  if (params.is_object())
    for (const auto& [key, value] : params.as_object())
      if (std::ranges::find(run_keys, key) == run_keys.end()) extra.insert(key, value);
  return extra;
}

// No list means every tree panel, while an empty list chooses none.
bool part_chosen(const BuiltPart& part, const std::optional<std::vector<Id>>& ids) {
  return part.panel != 0 && (!ids || std::ranges::find(*ids, part.panel) != ids->end());
}

std::vector<FastenerInst> joint_fasteners(std::span<const PlannedFastener> joints,
                                          std::span<const std::optional<Id>> new_panel_ids, Id& next) {
  std::vector<FastenerInst> out;
  const auto panel_of = [&](std::size_t part) {
    return part < new_panel_ids.size() ? new_panel_ids[part] : std::nullopt;
  };
  for (const PlannedFastener& j : joints) {
    const std::optional<Id> a = panel_of(j.joint.a), b = panel_of(j.joint.b);
    if (!a || !b) continue;
    out.push_back(FastenerInst{.id = next++, .kind = j.def.name, .a = *a, .b = *b, .positions = j.positions});
  }
  return out;
}

bool edge_banding_on_panels(const std::vector<Object>& objects, std::string_view name) {
  // These pointers lead into `objects`, which must stay unchanged while they are used.
  std::vector<const FreePanel*> panels;
  collect_leaf_objects(objects, panels);
  return std::ranges::any_of(panels, [&](const FreePanel* p) {
    return std::ranges::any_of(p->edges, [&](const Edge& e) { return name_proper(e.material) == name; });
  });
}

}  // namespace velk
