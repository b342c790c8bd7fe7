/*
 * Finds the frame of a tree object and mirrors tree objects so that their shape lands in its
 * reflected place. mirror_object picks the case: a panel is rewritten by mirror_panel, a block
 * passes its frame to its children and recurses, and hardware is refused. mirror_panel hands the
 * outline to mirror_contour and applies the same x reversal to holes and grooves. Results pass
 * through snap_whole, which takes off rounding noise next to whole numbers.
 */
#include "core/design/object_geometry.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/design/id_lists.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/frames.h"
#include "core/i18n/message.h"
#include "core/model/queries.h"

namespace velk {

namespace {

Point snapped(const Point& p) { return {snap_whole(p[0]), snap_whole(p[1]), snap_whole(p[2])}; }

Pair mirrored(const Pair& p, double m) { return {snap_whole(m - p[0]), p[1]}; }

Status mirror_panel(FreePanel& panel, int k, double at) {
  const auto bounds = contour_bounds(panel.segs);
  // Both refusals come before the first write, so a refused panel is unchanged.
  if (panel.segs.empty() || !bounds) return fail(std::string(msg("empty contour")));
  const double m = bounds->max_x;
  Frame f = panel.frame;
  // Reflected in the plane the frame turns left-handed; reversing the panel's own x mends that,
  // and everything given in the panel's axes is mirrored in its x so it keeps its world place.
  f.origin[k] = 2 * at - f.origin[k];
  f.x[k] = -f.x[k];
  f.y[k] = -f.y[k];
  f.z[k] = -f.z[k];
  Frame out;
  // Local x becomes m - x, so the new origin sits at the old x = m end. With origin x 100, `at` 0
  // and m 600, the reflected origin is -100, its x axis points to -1, and the new origin is -100 -
  // 600 = -700.
  for (int i = 0; i < 3; ++i) out.origin[i] = f.origin[i] + m * f.x[i];
  out.origin = snapped(out.origin);
  out.x = snapped({-f.x[0], -f.x[1], -f.x[2]});
  out.y = snapped(f.y);
  out.z = snapped(f.z);
  panel.frame = out;
  panel.segs = mirror_contour(panel.segs, m);
  for (Hole& h : panel.holes) {
    h.pos[0] = snap_whole(m - h.pos[0]);
    h.dir[0] = -h.dir[0];
  }
  for (Groove& g : panel.grooves) {
    // The path is reversed as well as mirrored, so `across` still names the same side.
    const auto [a, b] = g.path;
    g.path = {mirrored(b, m), mirrored(a, m)};
  }
  return {};
}

}  // namespace

double snap_whole(double v) {
  const double r = std::round(v);
  return std::abs(v - r) < 1e-9 ? r : v;
}

Point add_snapped(const Point& p, const Point& d) {
  return {snap_whole(p[0] + d[0]), snap_whole(p[1] + d[1]), snap_whole(p[2] + d[2])};
}

Result<Frame*> object_frame(Project& project, Id id) {
  // Looked up before the tree, so these ids get advice instead of “no object”.
  if (has_id(project.cabinets, id) || has_id(project.corners, id) || has_id(project.countertops, id))
    return fail(fmt::format(msg("object {} is a template: rotate and mirror it after “Explode”"), id));
  if (has_id(project.moldings, id))
    return fail(fmt::format(msg("object {} is a molding: change its path with molding.set"), id));
  Object* object = find_object(project.objects, id);
  if (object == nullptr) return fail(fmt::format(msg("no object {}"), id));
  // The pointer leads into the project's own object and holds only while that object stays where
  // it is.
  return std::visit([](auto& r) { return &r.frame; }, object->v);
}

std::vector<Seg> mirror_contour(std::span<const Seg> segs, double m) {
  std::vector<Seg> out;
  out.reserve(segs.size());
  for (const Seg& s : segs) {
    if (const auto* l = std::get_if<SegLine>(&s)) {
      out.emplace_back(SegLine{mirrored(l->a, m), mirrored(l->b, m)});
    } else if (const auto* a = std::get_if<SegArc>(&s)) {
      // The ends keep their order, so the turning flag has to flip or the arc would bulge to the
      // other side.
      out.emplace_back(SegArc{mirrored(a->a, m), mirrored(a->b, m), mirrored(a->c, m), !a->ccw});
    } else {
      const auto& c = std::get<SegCircle>(s);
      out.emplace_back(SegCircle{mirrored(c.c, m), c.r});
    }
  }
  return out;
}

Status mirror_object(Object& object, int axis, double at) {
  if (auto* panel = std::get_if<FreePanel>(&object.v)) return mirror_panel(*panel, axis, at);
  if (const auto* model = std::get_if<Furniture>(&object.v))
    return fail(fmt::format(msg("“{}”: hardware is not mirrored — insert the mirrored version from the library"),
                            model->name));
  auto& block = std::get<Block>(object.v);
  // The children are brought into the block's parent coordinates, where the plane is given.
  const Frame placement = block.frame;
  block.frame = Frame{};
  for (Object& child : block.children) {
    Frame& f = std::visit([](auto& r) -> Frame& { return r.frame; }, child.v);
    f = compose_frames(placement, f);
    VELK_TRY(mirror_object(child, axis, at));
  }
  return {};
}

}  // namespace velk
