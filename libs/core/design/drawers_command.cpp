/*
 * Fills an opening with a stack of drawers, working from the bottom front upwards. The parts
 * around the given point supply the fronts' rectangle, the depth available and the clear width
 * between the sides; the fronts' heights are then settled and checked against the opening. For
 * each front the loop adds six boards through add_box_panel and notes the screw holes of its two
 * runners. The runners become furniture after the loop, so their numbers follow those of all the
 * boards. Everything is gathered in a local list and appended to the project as one block last, so
 * an error halfway through a stack leaves no boards behind.
 */
#include "core/design/drawers_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/design/door_command.h"
#include "core/design/part_faces.h"
#include "core/i18n/bazis_terms.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/args_json.h"
#include "core/model/queries.h"
#include "core/parts/drawers.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/opening.h"
#include "core/parts/orient.h"
#include "core/parts/panel_measures.h"
#include "core/parts/part_makers.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Index of the segment from (0, b) to (a, b) in the contour add_box_panel draws; reordering that
// contour would band another edge.
constexpr std::array<Count, 1> top_edge{2};
constexpr double runner_room = 13;  // each side, between the box and the carcass side
constexpr double runner_screw_diameter = 4;
constexpr double runner_screw_depth = 12;

}  // namespace

Status add_box_panel(std::vector<Object>& out, const std::optional<EdgeMaterial>& edge, Id& next,
                     std::string_view name_key, Kind kind, const Material& material, double a, double b,
                     Texture texture, std::span<const Count> edge_segments, const Point& origin, const Point& size) {
  // Without an edge banding the requested segments are dropped, so callers can pass the same list
  // either way.
  const std::span<const Count> banded = edge ? edge_segments : std::span<const Count>{};
  PartBody body = make_part(name_key, material, polygon_to_lines(std::array<Pair, 4>{{{a, 0}, {0, 0}, {0, b}, {a, b}}}),
                            texture, banded, edge);
  const Frame frame = VELK_TRY(orient_part_in_box(body, origin, size));
  // The number is taken after the board has been oriented, so a failure uses up no id and appends
  // nothing.
  FreePanel panel{.id = next++,
                  .name = body.name,
                  .material = material.name,
                  .segs = std::move(body.segs),
                  .texture = texture,
                  .edges = std::move(body.edges),
                  .kind = kind,
                  .frame = frame};
  out.emplace_back(std::move(panel));
  return {};
}

Result<json::Value> add_drawers(Project& project, std::string_view, const json::Value& params) {
  const DrawersArgs args = VELK_TRY(read_record(params, read_drawers_args, "drawers"));
  if (args.heights.empty()) return fail(std::string(msg("heights: at least one front height is required")));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const OpeningBounds o = VELK_TRY(opening_bounds(parts, args.at));
  const Material material = VELK_TRY(find_material(project, args.material));
  const Material bottom_material = args.bottom ? VELK_TRY(find_material(project, *args.bottom)) : material;
  const std::optional<EdgeMaterial> edge = VELK_TRY(find_edge_banding(project, args.edge));
  const double t = material.thickness, tb = bottom_material.thickness;
  const BuiltPart &L = *o.left, &R = *o.right, &B = *o.below, &A = *o.above;

  // Depth: from the sides' nearer-back front to the furthest-forward back panel inside the opening.
  double z0 = std::fmin(front_face(L), front_face(R));
  const double back_start = std::fmax(L.box_origin[2], R.box_origin[2]);
  const double back = front_of_parts_in_rect(parts, back_start, {right_face(L), R.box_origin[0], top_face(B), A.box_origin[1]});
  const double D = z0 - back;
  // An automatic depth is the largest multiple of 50 that leaves at least 10 mm behind the box:
  // 560 gives 550, and 259 gives 200, which is refused below. A depth given by the caller is not
  // rounded.
  const double P = args.depth ? *args.depth : std::floor((D - 10) / 50) * 50;

  double left = 0, right = 0, bottom = 0, top = 0;
  switch (args.mount) {
    case Mount::Overlay:
      left = L.box_origin[0], right = right_face(R), bottom = B.box_origin[1], top = top_face(A);
      break;
    case Mount::Half:
      left = L.box_origin[0] + L.box_size[0] / 2, right = R.box_origin[0] + R.box_size[0] / 2;
      bottom = B.box_origin[1] + B.box_size[1] / 2, top = A.box_origin[1] + A.box_size[1] / 2;
      break;
    case Mount::Inset:
      left = right_face(L), right = R.box_origin[0], bottom = top_face(B), top = A.box_origin[1];
      break;
  }
  const double gap = args.gap;
  const double H = (top - gap) - (bottom + gap);
  const double n = static_cast<double>(args.heights.size());
  // A height of 0 asks for an automatic one. Three of them in 716 mm share 716 - 4 = 712 mm as
  // 237, 237 and 238.
  const std::vector<double> fronts = VELK_TRY(drawer_front_heights(args.heights, H, (n - 1) * gap));
  const double S = std::accumulate(fronts.begin(), fronts.end(), 0.0) + (n - 1) * gap;
  // The small allowance keeps rounding in the sum from refusing fronts that fill the opening
  // exactly.
  if (S > H + 0.000001)
    return fail(fmt::format(msg("fronts of {} mm do not fit the {} mm opening"), message_number_text(S), fixed_text(H, 1)));

  const double fx = left + gap, W = (right - gap) - fx;
  // Only the strip the stack will cover has to be free, not the whole opening.
  VELK_TRY(check_opening_empty(parts, fx, right - gap, bottom + gap, bottom + gap + S));
  // The box leaves runner room inside the carcass sides whatever the fronts' mount.
  const double BW = R.box_origin[0] - right_face(L) - 2 * runner_room;
  // The width must exceed two board thicknesses because the front and back walls stand between the
  // sides and are BW - 2t long.
  if (!(P >= 250 && D >= P && BW > 2 * t))
    return fail(fmt::format(msg("box {}×{} cannot be built: depth from 250 to {} mm is required"), fixed_text(BW, 0),
                            fixed_text(P, 0), fixed_text(D, 0)));
  if (args.mount == Mount::Inset) z0 -= t;
  const double Zb = z0 - P, xl = right_face(L) + runner_room;

  Id next = VELK_TRY(next_id(project));
  std::vector<Object> children;
  // One entry per half runner, the left and then the right of each drawer.
  std::vector<std::array<Hole, 2>> runner_holes;
  double y = bottom + gap;
  for (double h : fronts) {
    VELK_TRY(add_box_panel(children, edge, next, msg("Drawer front"), Kind::Drawer, material, W, h, Texture::Horizontal,
                           all_four_edges, {fx, y, z0}, {W, h, t}));
    // The box stands 20 mm above the front's bottom edge, higher where its bottom board would
    // come within 3 mm of the part below.
    const double lift = std::max(0.0, top_face(B) + 3 + tb - (y + 20));
    // The box top stays 20 mm below the front's upper edge, so a lift shortens the box instead of
    // raising its top. With y = 2, h = 237 and 16 mm boards the lift is 35 - 22 = 13 and Hb is
    // 184.
    const double Hb = h - 40 - lift;
    // Without a lift 100 mm is just enough, while a lift of 13 mm raises the least height to 113.
    if (Hb < 60) return fail(fmt::format(msg("a {} mm front is too small for a box (≥ 100 mm is required)"), message_number_text(h)));
    const double Yb = y + 20 + lift;
    VELK_TRY(add_box_panel(children, edge, next, msg("Drawer side"), Kind::Body, material, P, Hb, Texture::Horizontal,
                           top_edge, {xl, Yb, Zb}, {t, Hb, P}));
    VELK_TRY(add_box_panel(children, edge, next, msg("Drawer side"), Kind::Body, material, P, Hb, Texture::Horizontal,
                           top_edge, {xl + BW - t, Yb, Zb}, {t, Hb, P}));
    VELK_TRY(add_box_panel(children, edge, next, msg("Drawer front wall"), Kind::Body, material, BW - 2 * t, Hb,
                           Texture::Horizontal, top_edge, {xl + t, Yb, z0 - t}, {BW - 2 * t, Hb, t}));
    VELK_TRY(add_box_panel(children, edge, next, msg("Drawer back wall"), Kind::Body, material, BW - 2 * t, Hb,
                           Texture::Horizontal, top_edge, {xl + t, Yb, Zb}, {BW - 2 * t, Hb, t}));
    // The bottom lies under the four walls over the full width and depth, which is why its
    // thickness counts in the lift.
    VELK_TRY(add_box_panel(children, edge, next, msg("Drawer bottom"), Kind::Body, bottom_material, BW, P,
                           Texture::Default, {}, {xl, Yb - tb, Zb}, {BW, tb, P}));
    // The screw line is 10 mm above the underside of the bottom board.
    const double hole_y = Yb - tb + 10;
    for (const auto& [face_x, dir] : {std::pair{right_face(L), -1.0}, {R.box_origin[0], 1.0}}) {
      // Each hole starts on the inner face of a carcass side and points outwards into that board.
      // The rear one is 261 mm behind the front's back face, or 20 mm short of the box's rear end
      // when P is under 281.
      runner_holes.push_back({Hole{{face_x, hole_y, z0 - 37}, {dir, 0, 0}, runner_screw_diameter, runner_screw_depth},
                              Hole{{face_x, hole_y, z0 - std::min(P - 20, 261.0)}, {dir, 0, 0}, runner_screw_diameter,
                                   runner_screw_depth}});
    }
    y += h + gap;
  }
  const std::string runner_name =
      translate(fmt::format(msg("Ball-bearing runner {} mm (half a pair)"), fixed_text(P, 0)));
  for (const auto& holes : runner_holes) {
    children.push_back(Object{Furniture{.id = next++,
                                        .name = runner_name,
                                        .kind = lookup_bazis_term("library.drawer"),
                                        .holes = {holes.begin(), holes.end()}}});
  }
  project.objects.push_back(Object{Block{.id = next, .name = translate(msg("Drawers")), .children = std::move(children)}});
  return number_reply("id", next);
}

}  // namespace velk
