/*
 * Builds a countertop as one flat contour: an outer outline, rectangular or L-shaped, followed by
 * the loops of its cut-outs. build_countertop checks sizes, draws the outline, adds cut-outs,
 * makes the part, places it and turns it if asked; expand_countertop adds the error prefix and
 * appends the result. In the contour x runs along the length and y from the back edge at 0 towards
 * the front. The outline must stay first in the segment list, because banding refers to segments
 * by index.
 */
#include "core/parts/units/countertop.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/part_makers.h"
#include "core/parts/units/unit_checks.h"
#include "core/parts/units/unit_constants.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/contour_check.h"
#include "core/geometry/frames.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// The entries of banded are indices into segs, so they hold only while nothing is inserted before
// or between the outline's segments.
struct Outline {
  std::vector<Seg> segs;
  std::vector<Count> banded;
};

Status check_countertop_numbers(const Countertop& top) {
  VELK_TRY(check_finite({{"length", top.length},
                         {"depth", top.depth},
                         {"position x", top.position[0]},
                         {"position y", top.position[1]},
                         {"position z", top.position[2]},
                         {"rotation", top.rotation}}));
  if (top.wing)
    VELK_TRY(check_finite(
        {{"wing length", top.wing->length}, {"wing width", top.wing->width}, {"wing radius", top.wing->radius}}));
  VELK_TRY(check_count("cut-outs", top.cutouts.size(), max_unit_items));
  for (const Cutout& c : top.cutouts) {
    // Absent optional values count as 0 here, so only numbers that were actually given can fail.
    const double values[] = {c.center[0], c.center[1], c.size ? (*c.size)[0] : 0, c.size ? (*c.size)[1] : 0,
                             c.diameter.value_or(0), c.radius};
    if (!std::ranges::all_of(values, [](double v) { return std::isfinite(v); }))
      return fail(fmt::format(msg("cut-out “{}”: a size or position is not a finite number"), c.kind));
  }
  return {};
}

// Walks from the right end of the back edge to the left, then round the front. Segment 0 is thus
// the back, segment 1 the left end and the last one the right end, in both the plain and the
// winged form.
Result<Outline> outline_of(const Countertop& top) {
  const double L = top.length, D = top.depth;
  Outline out;
  if (!top.wing) {
    const std::array<Pair, 4> corners{Pair{L, 0}, Pair{0, 0}, Pair{0, D}, Pair{L, D}};
    out.segs = polygon_to_lines(corners);
    out.banded = {2};
    return out;
  }
  const Wing& wing = *top.wing;
  const double WW = wing.width, WL = wing.length, r = wing.radius;
  // Wing length is measured from the back edge, so it includes the depth: 900 on a 600 deep top
  // sticks out 300. Equal sizes are refused, as they would leave no L.
  if (!(WW > 0 && L > WW && D < WL))
    return fail(fmt::format(
        msg("countertop wing {}×{} mm: it must be narrower than the {} mm countertop and longer than its {} mm depth"),
        message_number_text(WW), message_number_text(WL), message_number_text(L), message_number_text(D)));
  // The radius must be strictly less than both straight runs beside the inner corner. With runs of
  // 300 and 2400, 299.5 fits and 300 does not, since it would leave a line of zero length.
  if (!(r >= 0 && r < std::min(WL - D, L - WW)))
    return fail(fmt::format(msg("a {} mm corner radius does not fit the countertop wing"), message_number_text(r)));
  auto line = [&](Pair a, Pair b) { out.segs.push_back(SegLine{a, b}); };
  // A zero radius adds no arc, so the outline has six segments instead of seven.
  auto arc = [&](Pair a, Pair b, Pair c) {
    if (r > 0) out.segs.push_back(SegArc{a, b, c, true});
  };
  // Where a right-hand wing begins along x: 3000 - 600 = 2400. With depth 600 and radius 50 the
  // arc then goes from (2350, 600) to (2400, 650) around (2350, 650).
  const double F = L - WW;
  line({L, 0}, {0, 0});
  if (wing.side == End::Right) {
    line({0, 0}, {0, D});
    line({0, D}, {F - r, D});
    arc({F - r, D}, {F, D + r}, {F - r, D + r});
    line({F, D + r}, {F, WL});
    line({F, WL}, {L, WL});
    line({L, WL}, {L, 0});
  } else {
    line({0, 0}, {0, WL});
    line({0, WL}, {WW, WL});
    line({WW, WL}, {WW, D + r});
    arc({WW, D + r}, {WW + r, D}, {WW + r, D + r});
    line({WW + r, D}, {L, D});
    line({L, D}, {L, 0});
  }
  // Every segment but the back, the first end and the last one is a front.
  for (Count i = 2; i + 1 < out.segs.size(); ++i) out.banded.push_back(i);
  return out;
}

Result<std::vector<Seg>> cutout_shape(const Cutout& c) {
  const double cx = c.center[0], cy = c.center[1];
  // A diameter counts only when no size is given; with both, the size decides the shape.
  if (c.diameter && *c.diameter > 0 && !c.size) return std::vector<Seg>{SegCircle{c.center, *c.diameter / 2}};
  const double rc = c.radius;
  // Strict, so that straight sides remain between the rounded corners: 200×200 with radius 100 is
  // refused. NaN sizes and radii fail these comparisons as well.
  const bool sized = c.size && (*c.size)[0] > 0 && (*c.size)[1] > 0 && rc >= 0 &&
                     std::min((*c.size)[0], (*c.size)[1]) > 2 * rc;
  if (!sized)
    return fail(fmt::format(msg("cut-out “{}”: give size [width, depth] (and radius less than half of it) or a diameter"),
                            c.kind));
  const double w = (*c.size)[0], d = (*c.size)[1];
  const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - d / 2, y1 = cy + d / 2;
  if (rc == 0) {
    const std::array<Pair, 4> corners{Pair{x0, y0}, Pair{x1, y0}, Pair{x1, y1}, Pair{x0, y1}};
    return polygon_to_lines(corners);
  }
  // Each segment starts where the previous one ends, and the last returns to the first point. For
  // a 300×300 cut-out at (2600, 300) with radius 20, the first line runs from x 2470 to 2730 at y
  // 150.
  return std::vector<Seg>{
      SegLine{{x0 + rc, y0}, {x1 - rc, y0}},
      SegArc{{x1 - rc, y0}, {x1, y0 + rc}, {x1 - rc, y0 + rc}, true},
      SegLine{{x1, y0 + rc}, {x1, y1 - rc}},
      SegArc{{x1, y1 - rc}, {x1 - rc, y1}, {x1 - rc, y1 - rc}, true},
      SegLine{{x1 - rc, y1}, {x0 + rc, y1}},
      SegArc{{x0 + rc, y1}, {x0, y1 - rc}, {x0 + rc, y1 - rc}, true},
      SegLine{{x0, y1 - rc}, {x0, y0 + rc}},
      SegArc{{x0, y0 + rc}, {x0 + rc, y0}, {x0 + rc, y0 + rc}, true},
  };
}

// Strict comparisons let boxes touch: two 500 wide cut-outs centred at 500 and 1000 share the line
// x 750 and are accepted.
bool boxes_overlap(const Bounds& a, const Bounds& b) {
  return a.min_x < b.max_x && b.min_x < a.max_x && a.min_y < b.max_y && b.min_y < a.max_y;
}

Status add_cutouts(const Countertop& top, const Bounds& outline, std::vector<Seg>& contour) {
  struct Placed {
    // Points into top.cutouts, which outlives this list; it is kept for the name in the overlap
    // message.
    const Cutout* cutout;
    Bounds box;
  };
  std::vector<Placed> placed;
  for (const Cutout& c : top.cutouts) {
    std::vector<Seg> shape = VELK_TRY(cutout_shape(c));
    const auto box = contour_bounds(shape);
    if (!box) return fail(msg("empty cut-out"));
    // Limits come from the bounding box of the whole outline, so a cut-out may reach past the main
    // depth into a wing. The outline starts at (0, 0), which is why zero serves as the lower
    // limit.
    if (!(box->min_x >= 0 && box->min_y >= 0 && box->max_x <= outline.max_x && box->max_y <= outline.max_y))
      return fail(fmt::format(msg("the {}×{} mm cut-out “{}” does not fit the {}×{} mm countertop"),
                              fixed_text(box->max_x - box->min_x, 0), fixed_text(box->max_y - box->min_y, 0), c.kind,
                              fixed_text(outline.max_x, 0), fixed_text(outline.max_y, 0)));
    // Boxes are compared, not true shapes: circles of diameter 200 at (500, 200) and (680, 380)
    // are refused although the circles themselves do not meet.
    for (const Placed& earlier : placed)
      if (boxes_overlap(earlier.box, *box))
        return fail(fmt::format(msg("cut-outs “{}” and “{}” overlap"), earlier.cutout->kind, c.kind));
    placed.push_back({&c, *box});
    contour.insert(contour.end(), shape.begin(), shape.end());
  }
  return {};
}

}  // namespace

Result<BuiltPart> build_countertop(const Project& project, const Countertop& top) {
  const Material material = VELK_TRY(find_material(project, top.material));
  if (!(top.length > 0 && top.depth > 0))
    return fail(fmt::format(msg("size {}×{} must be greater than zero"), message_number_text(top.length), message_number_text(top.depth)));
  Outline outline = VELK_TRY(outline_of(top));
  // Runs after the outline so that bad wing sizes get their more specific message, but before the
  // cut-outs, because cutout_shape does not test their centres.
  VELK_TRY(check_countertop_numbers(top));
  const auto bounds = contour_bounds(outline.segs);
  if (!bounds) return fail(msg("empty countertop"));
  std::vector<Seg> contour = std::move(outline.segs);
  VELK_TRY(add_cutouts(top, *bounds, contour));
  VELK_TRY(check_contour(contour));
  const auto edge = VELK_TRY(find_edge_banding(project, top.edge));
  PartBody body = make_part(msg("Countertop"), material, std::move(contour), Texture::Horizontal, outline.banded, edge);
  // Lays the contour flat: its x stays x, its y becomes z, and the board thickness becomes the
  // height.
  const Point size{body.size[0], body.thickness, body.size[1]};
  BuiltPart part = VELK_TRY(place_part(top.id, Kind::Body, std::move(body), top.position, size));
  if (top.rotation == 0) return part;
  if (!is_quarter_turn(top.rotation))
    return fail(fmt::format(msg("rotation {}° — only multiples of 90"), message_number_text(top.rotation)));
  // Turns the already placed frame about the countertop's position, then finishes the part anew.
  // At 180° around x 100, a 3000 long top that covered 100 to 3100 covers -2900 to 100.
  PartBody turned = part;
  turned.frame = rotate_frame(*turned.frame, vertical_axis, top.rotation, top.position);
  return finish_part(top.id, std::move(turned));
}

Status expand_countertop(const Project& project, const Countertop& top, std::vector<BuiltPart>& parts) {
  auto part = build_countertop(project, top);
  if (!part) return fail(countertop_error(top, part.error()));
  parts.push_back(std::move(*part));
  return {};
}

}  // namespace velk
