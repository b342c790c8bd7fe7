/*
 * Changes the outline of one free panel, held as line, arc and circle segments in the panel's own
 * plane. Each command function passes its edit to edit_panel_shape, which runs it on a copy and
 * stores the copy only if the edit succeeds. The edits work out a new segment list and, apart from
 * the box fit, hand it to set_panel_contour for checking and shifting. Edge bands refer to
 * segments by index, so the corner and cut-out edits append new segments at the end instead of
 * inserting them.
 */
#include "core/design/panel_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/contour_check.h"
#include "core/geometry/loops.h"
#include "core/i18n/message.h"
#include "core/io/args_json.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

constexpr double vertex_tolerance = 0.001;

// Each axis is compared on its own with a small tolerance, since computed ends need not match to
// the last bit.
bool same_point(const Pair& p, const Pair& q) {
  return std::abs(p[0] - q[0]) <= vertex_tolerance && std::abs(p[1] - q[1]) <= vertex_tolerance;
}

Pair operator+(const Pair& p, const Pair& q) { return {p[0] + q[0], p[1] + q[1]}; }
Pair operator-(const Pair& p, const Pair& q) { return {p[0] - q[0], p[1] - q[1]}; }
Pair operator*(const Pair& p, double s) { return {p[0] * s, p[1] * s}; }
double dot(const Pair& p, const Pair& q) { return p[0] * q[0] + p[1] * q[1]; }
double cross(const Pair& p, const Pair& q) { return p[0] * q[1] - p[1] * q[0]; }
double length(const Pair& p) { return std::hypot(p[0], p[1]); }

// Whether the segment starts or ends at the point; a circle by its point at angle 0.
bool touches(const Seg& s, const Pair& at) {
  if (const auto* c = std::get_if<SegCircle>(&s)) return same_point({c->c[0] + c->r, c->c[1]}, at);
  return std::visit(
      [&](const auto& g) {
        if constexpr (requires { g.a; }) return same_point(g.a, at) || same_point(g.b, at);
        else return false;
      },
      s);
}

// The end of the segment as the loop runs it.
std::optional<Pair> loop_end(const Seg& s, bool reversed) {
  return std::visit(
      [&](const auto& g) -> std::optional<Pair> {
        // A reversed entry is walked from b to a and so ends at a. A circle has no ends and yields
        // nothing.
        if constexpr (requires { g.a; }) return reversed ? g.a : g.b;
        else return std::nullopt;
      },
      s);
}

// Finds the two lines that meet at the vertex, cuts both back by the same distance and joins the
// cut ends with an arc or a line. The panel itself is assigned last, once the contour check has
// passed.
Status fillet_or_chamfer(FreePanel& panel, const ShapeArgs& args, double) {
  if (!args.at) return fail(std::string(msg("a vertex at: [x, y] is required")));
  if (!args.radius && !args.chamfer) return fail(std::string(msg("radius or chamfer is required")));
  // A radius wins when both are given, even a radius of 0, which is then refused instead of
  // falling back to the chamfer.
  const bool fillet = args.radius.has_value();
  const double s = fillet ? *args.radius : *args.chamfer;
  if (!(s > 0) || !std::isfinite(s))
    return fail(fmt::format(msg("the fillet/chamfer size {} must be greater than zero"), message_number_text(s)));
  const Pair at = *args.at;
  const std::vector<Loop> loops = VELK_TRY(build_loops(panel.segs));
  const auto loop = std::ranges::find_if(loops, [&](const Loop& l) {
    return std::ranges::any_of(l, [&](const LoopEntry& e) { return touches(panel.segs[e.index], at); });
  });
  std::optional<std::size_t> incoming;
  if (loop != loops.end()) {
    for (std::size_t k = 0; k < loop->size() && !incoming; ++k) {
      const auto end = loop_end(panel.segs[(*loop)[k].index], (*loop)[k].reversed);
      if (end && same_point(*end, at)) incoming = k;
    }
  }
  if (!incoming) return fail(fmt::format(msg("there is no contour vertex at {}"), coords_text({at[0], at[1]})));
  // The modulo lets the last entry of a loop continue into its first. Neighbours on the outline
  // need not be neighbours in panel.segs: the arc of an earlier fillet sits at the end of the
  // list.
  const std::size_t in = (*loop)[*incoming].index, out = (*loop)[(*incoming + 1) % loop->size()].index;
  const auto* in_line = std::get_if<SegLine>(&panel.segs[in]);
  const auto* out_line = std::get_if<SegLine>(&panel.segs[out]);
  if (!in_line || !out_line) return fail(std::string(msg("only a corner between two lines can be filleted or chamfered")));

  const Pair V = (*loop)[*incoming].reversed ? in_line->a : in_line->b;
  const Pair P = same_point(in_line->a, V) ? in_line->b : in_line->a;
  const Pair Q = same_point(out_line->a, V) ? out_line->b : out_line->a;
  const double lin = length(P - V), lout = length(Q - V);
  const Pair e1 = (P - V) * (1 / lin), e2 = (Q - V) * (1 / lout);
  const double theta = std::acos(std::clamp(dot(e1, e2), -1.0, 1.0));
  // Near 0 the tangent below goes to zero; near pi the sum e1 + e2 vanishes and could not be
  // normalised for the arc centre.
  if (theta < 1e-6 || std::numbers::pi - theta < 1e-6) return fail(std::string(msg("the edges at this vertex are on one line")));
  // A circle of radius s touching both edges meets them at s / tan(theta / 2) from the vertex:
  // with radius 50 that is 50 at 90 degrees and about 86.6 at 60 degrees. A chamfer size is
  // already the distance along each edge.
  const double d = fillet ? s / std::tan(theta / 2) : s;
  if (d >= lin - 1e-6 || d >= lout - 1e-6)
    return fail(fmt::format(msg("{} mm does not fit: the edges at the vertex are {} and {} mm"), message_number_text(s),
                            fixed_text(lin, 1), fixed_text(lout, 1)));

  const Pair U = V + e1 * d, W = V + e2 * d;
  std::vector<Seg> segs = panel.segs;
  auto move_end = [&](std::size_t i, const Pair& to) {
    SegLine& l = std::get<SegLine>(segs[i]);
    if (same_point(l.a, V)) l.a = to;
    else if (same_point(l.b, V)) l.b = to;
  };
  move_end(in, U);
  move_end(out, W);
  if (fillet) {
    const Pair bisector = e1 + e2;
    // The centre lies on the bisector at s / sin(theta / 2) from V. For corner (600, 0) of a 600 ×
    // 400 rectangle and radius 50 that is about 70.7 along (-1, 1), which gives (550, 50); the
    // cross product is then 2500, so the arc from U to W runs counter-clockwise.
    const Pair C = V + bisector * ((s / std::sin(theta / 2)) / length(bisector));
    segs.push_back(SegArc{U, W, C, cross(U - C, W - C) > 0});
  } else {
    segs.push_back(SegLine{U, W});
  }

  // The new edge keeps the banding when both edges it joins carry the same one.
  std::vector<Edge> edges = panel.edges;
  const auto band_on = [&](std::size_t i) { return std::ranges::find(edges, i, &Edge::segment); };
  const auto in_band = band_on(in), out_band = band_on(out);
  if (in_band != edges.end() && out_band != edges.end() && in_band->material == out_band->material) {
    // Copied by value first, because push_back may reallocate edges and invalidate in_band.
    Edge copy = *in_band;
    copy.segment = segs.size() - 1;
    edges.push_back(std::move(copy));
  }
  FreePanel edited = panel;
  edited.edges = std::move(edges);
  VELK_TRY(set_panel_contour(edited, segs));
  panel = std::move(edited);
  return {};
}

Status add_cutout(FreePanel& panel, const ShapeArgs& args, double) {
  if (!args.center) return fail(std::string(msg("center: [x, y] is required")));
  const Pair c = *args.center;
  std::vector<Seg> segs = panel.segs;
  // A radius that is present decides the shape: 0 or less is an error even when a valid size is
  // given too.
  if (args.radius && *args.radius > 0) {
    segs.push_back(SegCircle{c, *args.radius});
  } else if (!args.radius && args.size && (*args.size)[0] > 0 && (*args.size)[1] > 0) {
    const double w = (*args.size)[0] / 2, h = (*args.size)[1] / 2;
    const Pair p0{c[0] - w, c[1] - h}, p1{c[0] - w, c[1] + h}, p2{c[0] + w, c[1] + h}, p3{c[0] + w, c[1] - h};
    for (const auto& [a, b] : {std::pair{p0, p1}, {p1, p2}, {p2, p3}, {p3, p0}}) segs.push_back(SegLine{a, b});
  } else {
    return fail(std::string(msg("cut-out: radius > 0 or size: [width, height] > 0 is required")));
  }
  return set_panel_contour(panel, segs);
}

// The rectangle stretched to w × h: ends on its far sides move, those on x = 0 or y = 0 stay.
Result<std::vector<Seg>> resized_rectangle(std::span<const Seg> segs, const Pair& size) {
  const std::optional<Bounds> b = contour_bounds(segs);
  if (!b) return fail(std::string(msg("empty contour")));
  // A cut-out or a shaped corner adds to a rectangle's four segments, so such a panel fails the
  // count. The box must start at 0 because the stretch below moves only the far sides.
  const bool rectangle = segs.size() == 4 && b->min_x == 0 && b->min_y == 0 && std::ranges::all_of(segs, [](const Seg& s) {
    const auto* l = std::get_if<SegLine>(&s);
    return l && (std::abs(l->a[0] - l->b[0]) < 1e-6 || std::abs(l->a[1] - l->b[1]) < 1e-6);
  });
  if (!rectangle) return fail(std::string(msg("only a rectangular panel can be resized; edit a shaped one by its contour")));
  if (!(size[0] > 0) || !(size[1] > 0))
    return fail(fmt::format(msg("size {} must be greater than zero"), coords_text({size[0], size[1]})));
  std::vector<Seg> out(segs.begin(), segs.end());
  for (Seg& s : out) {
    auto& l = std::get<SegLine>(s);
    for (Pair* p : {&l.a, &l.b}) {
      // The coordinates are handled separately, so going from 600 × 400 to 800 × 300 turns (600,
      // 400) into (800, 300) and (0, 400) into (0, 300). The segment order is unchanged, which
      // keeps the bands on their sides.
      if (std::abs((*p)[0] - b->max_x) < 1e-6) (*p)[0] = size[0];
      if (std::abs((*p)[1] - b->max_y) < 1e-6) (*p)[1] = size[1];
    }
  }
  return out;
}

// The world axis (0, 1, 2) a frame axis runs along, either way; none when it is slanted.
std::optional<int> world_axis(const Point& a) {
  // Relies on a being a unit vector: one component close to ±1 then leaves the others near zero.
  for (int k = 0; k < 3; ++k)
    if (std::abs(std::abs(a[k]) - 1) < 1e-9) return k;
  return std::nullopt;
}

Status fit_into_box(FreePanel& panel, const ShapeArgs& args, double thickness) {
  if (!args.lo) return fail(std::string(msg("lo: [x,y,z] is required")));
  if (!args.hi) return fail(std::string(msg("hi: [x,y,z] is required")));
  const Point lo = *args.lo, hi = *args.hi;
  const auto kx = world_axis(panel.frame.x), ky = world_axis(panel.frame.y), kz = world_axis(panel.frame.z);
  if (!kx || !ky || !kz) return fail(std::string(msg("the panel is not along the project axes")));
  const double bw = hi[*kx] - lo[*kx], bh = hi[*ky] - lo[*ky], bt = hi[*kz] - lo[*kz];
  if (std::abs(bt - thickness) > 1e-6)
    return fail(fmt::format(msg("across the thickness the box {} ≠ the thickness {}"), message_number_text(bt), message_number_text(thickness)));
  // Assigned without set_panel_contour, since the stretched rectangle still starts at (0, 0). A
  // box whose hi is not above lo along the panel's x or y gives a size that is refused here,
  // before the panel changes.
  panel.segs = VELK_TRY(resized_rectangle(panel.segs, {bw, bh}));
  Point origin = panel.frame.origin;
  // The origin is the panel's zero corner, so an axis pointing the negative way starts from the
  // high side: lo 100 and width 300 put it at 400.
  origin[*kx] = panel.frame.x[*kx] > 0 ? lo[*kx] : lo[*kx] + bw;
  origin[*ky] = panel.frame.y[*ky] > 0 ? lo[*ky] : lo[*ky] + bh;
  origin[*kz] = panel.frame.z[*kz] > 0 ? lo[*kz] : lo[*kz] + thickness;
  panel.frame.origin = origin;
  return {};
}

Pair shifted(const Pair& p, const Pair& d) { return {p[0] - d[0], p[1] - d[1]}; }

Status new_contour(FreePanel& panel, const ShapeArgs& args, double) {
  if (!args.segs) return fail(std::string(msg("segs is required")));
  return set_panel_contour(panel, *args.segs);
}

Status resize(FreePanel& panel, const ShapeArgs& args, double) {
  if (!args.size) return fail(std::string(msg("size: [a, b] is required")));
  const std::vector<Seg> segs = VELK_TRY(resized_rectangle(panel.segs, *args.size));
  return set_panel_contour(panel, segs);
}

}  // namespace

Result<double> panel_thickness(const Project& project, Id id) {
  std::vector<const FreePanel*> panels;
  collect_leaf_objects(project.objects, panels);
  const auto it = std::ranges::find(panels, id, &FreePanel::id);
  if (it == panels.end()) return fail(fmt::format(msg("no panel {}: edit the contour of cabinet parts after “Explode”"), id));
  // An unknown material fails here, and because edit_panel_shape asks for the thickness before
  // running the edit, it also stops edits that ignore the thickness.
  return VELK_TRY(find_material(project, (*it)->material)).thickness;
}

Status set_panel_contour(FreePanel& panel, std::span<const Seg> segs) {
  VELK_TRY(check_contour(segs));
  const std::optional<Bounds> b = contour_bounds(segs);
  if (!b) return fail(std::string(msg("empty contour")));
  const Pair d{b->min_x, b->min_y};
  // A contour point (u, v) sits at origin + x·u + y·v in the world, so taking d off the points
  // calls for adding the same amount along the frame axes.
  for (int k = 0; k < 3; ++k) panel.frame.origin[k] += panel.frame.x[k] * d[0] + panel.frame.y[k] * d[1];
  // segs must not be a view of panel.segs, which is emptied here before segs is read; the callers
  // pass separate lists.
  panel.segs.clear();
  for (const Seg& s : segs) {
    panel.segs.push_back(std::visit(
        [&](auto g) -> Seg {
          if constexpr (requires { g.a; }) {
            g.a = shifted(g.a, d);
            g.b = shifted(g.b, d);
          }
          if constexpr (requires { g.c; }) g.c = shifted(g.c, d);
          return g;
        },
        s));
  }
  // Bands are matched by index alone, so after a full replacement a band with a lower index stays
  // with whichever segment now has that index.
  std::erase_if(panel.edges, [&](const Edge& e) { return e.segment >= panel.segs.size(); });
  return {};
}

Result<json::Value> edit_panel_shape(Project& project, std::string_view name, const json::Value& params, ShapeEdit edit) {
  auto args = deserialize_shape_args(params);
  if (!args) return fail(fmt::format("{}: {}", name, args.error()));
  Object* object = find_object(project.objects, args->id);
  if (!object || !std::holds_alternative<FreePanel>(object->v))
    return fail(fmt::format(msg("no panel {}: edit the contour of cabinet parts after “Explode”"), args->id));
  const double thickness = VELK_TRY(panel_thickness(project, args->id));
  FreePanel panel = std::get<FreePanel>(object->v);
  VELK_TRY(edit(panel, *args, thickness));
  std::get<FreePanel>(object->v) = std::move(panel);
  return json::Value();
}

Result<json::Value> replace_panel_contour(Project& project, std::string_view name, const json::Value& params) {
  return edit_panel_shape(project, name, params, new_contour);
}
Result<json::Value> shape_panel_corner(Project& project, std::string_view name, const json::Value& params) {
  return edit_panel_shape(project, name, params, fillet_or_chamfer);
}
Result<json::Value> add_panel_cutout(Project& project, std::string_view name, const json::Value& params) {
  return edit_panel_shape(project, name, params, add_cutout);
}
Result<json::Value> resize_panel(Project& project, std::string_view name, const json::Value& params) {
  return edit_panel_shape(project, name, params, resize);
}
Result<json::Value> fit_panel_box(Project& project, std::string_view name, const json::Value& params) {
  return edit_panel_shape(project, name, params, fit_into_box);
}

}  // namespace velk
