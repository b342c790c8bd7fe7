/*
 * Builds parts in two stages: a flat body is drawn from a contour with material, size and bands,
 * then a frame places it and its world box is worked out. place_part finds the frame from a wanted
 * box and checks the outcome against it, while finish_part takes a frame the caller has set; both
 * end in the same boxing step, which refuses numbers that are not finite. Further helpers work out
 * grooves, back thickness and door spans from a cabinet's settings.
 */
#include "core/parts/part_makers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/orient.h"
#include "core/parts/panel_measures.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/frames.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

std::string name_with_article(const std::string& name, const std::string& article) {
  return article.empty() ? name : name + '\r' + article;
}

bool all_finite(std::span<const double> values) {
  return std::ranges::all_of(values, [](double v) { return std::isfinite(v); });
}

bool frame_is_finite(const Frame& f) {
  return all_finite(f.origin) && all_finite(f.x) && all_finite(f.y) && all_finite(f.z);
}

// Computes the world box of a body with a frame and stamps the owner; the kind is the caller's.
Result<BuiltPart> boxed(Id object, Kind kind, PartBody body) {
  const Pair span = thickness_span(body);
  const double measures[] = {body.size[0], body.size[1], span[0], span[1]};
  // The frame must be set before this point: finish_part checks for it and place_part assigns it.
  if (!frame_is_finite(*body.frame) || !all_finite(measures))
    return fail(fmt::format(msg("part “{}”: its position or size is not a finite number"), body.name));
  const auto [lo, hi] = transform_box(*body.frame, {0, 0, span[0]}, {body.size[0], body.size[1], span[1]});
  BuiltPart part;
  static_cast<PartBody&>(part) = std::move(body);
  for (int i = 0; i < 3; ++i) {
    part.box_origin[i] = lo[i];
    part.box_size[i] = hi[i] - lo[i];
  }
  // Finite inputs can still overflow when the frame is applied, so the outcome is tested too; body
  // has been moved from, hence part.name in the message.
  if (!all_finite(part.box_origin) || !all_finite(part.box_size))
    return fail(fmt::format(msg("part “{}”: its world box is not finite"), part.name));
  part.object = object;
  part.panel = 0;
  part.filler = false;
  part.kind = kind;
  return part;
}

}  // namespace

std::string material_text(const Material& m) { return name_with_article(m.name, m.article); }
std::string material_text(const EdgeMaterial& m) { return name_with_article(m.name, m.article); }

PartBody make_part(std::string_view name_key, const Material& material, std::vector<Seg> segs, Texture texture,
                   std::span<const Count> edge_segments, const std::optional<EdgeMaterial>& edge) {
  PartBody body;
  body.name = translate(name_key);
  body.name_key = name_key;
  body.material = material_text(material);
  body.thickness = material.thickness;
  // The upper corner, not the extent: a contour from x = 50 to x = 600 gets size 600. It has to be
  // read before segs is moved away below.
  if (auto bounds = contour_bounds(segs)) body.size = {bounds->max_x, bounds->max_y};
  body.segs = std::move(segs);
  body.texture = texture;
  if (edge) {
    for (Count segment : edge_segments) {
      body.edges.push_back(Edge{.material = material_text(*edge),
                                .thickness = edge->thickness,
                                .width = edge->width,
                                .allowance = edge->allowance,
                                .clip = edge->clip,
                                .segment = segment,
                                .overhang = edge->overhang,
                                .sign = edge->sign});
    }
  }
  return body;
}

std::vector<Seg> polygon_to_lines(std::span<const Pair> points) {
  std::vector<Seg> segs;
  segs.reserve(points.size());
  // The modulo joins the last point to the first; with no points the loop body never runs, so
  // nothing is divided by 0.
  for (std::size_t i = 0; i < points.size(); ++i) segs.push_back(SegLine{points[i], points[(i + 1) % points.size()]});
  return segs;
}

std::vector<Seg> polygon_to_lines(const std::array<Pair, 4>& points) { return polygon_to_lines(std::span<const Pair>(points)); }

PartBody make_cabinet_panel(std::string_view name_key, const Material& material, double a, double b, Texture texture,
                            std::span<const Count> edge_segments, const std::optional<EdgeMaterial>& edge) {
  // Starting at (a, 0) makes segments 0 to 3 the bottom, left, top and right, the same numbers as
  // RectSide.
  const std::array<Pair, 4> corners{Pair{a, 0}, Pair{0, 0}, Pair{0, b}, Pair{a, b}};
  return make_part(name_key, material, polygon_to_lines(corners), texture, edge_segments, edge);
}

std::array<Pair, 6> corner_l_shape(double a, double b, double c) {
  return {Pair{a, 0}, Pair{0, 0}, Pair{0, b}, Pair{c, b}, Pair{c, c}, Pair{a, c}};
}

// A frame already on the body is replaced by the one orient_part_in_box finds. The box that
// follows from it counts facings, so a 16 mm board with a 1 mm facing spans 17 mm and is refused
// for a 16 mm box.
Result<BuiltPart> place_part(Id object, Kind kind, PartBody body, const Point& origin, const Point& size) {
  body.frame = VELK_TRY(orient_part_in_box(body, origin, size));
  BuiltPart part = VELK_TRY(boxed(object, kind, std::move(body)));
  for (int i = 0; i < 3; ++i) {
    // Written so that a NaN is a mismatch too.
    if (!(std::abs(part.box_origin[i] - origin[i]) < 1e-6) || !(std::abs(part.box_size[i] - size[i]) < 1e-6))
      return fail(fmt::format(msg("part “{}”: the position does not match the box {} {}"), part.name, coords_text(origin),
                              coords_text(size)));
  }
  return part;
}

Result<BuiltPart> finish_part(Id object, PartBody body) {
  if (!body.frame) return fail(fmt::format(msg("part “{}” has no position"), body.name));
  return boxed(object, Kind::Body, std::move(body));
}

Status push_unit_part(std::vector<BuiltPart>& parts, Id unit, const Point& unit_position, Kind kind, PartBody body,
                      const Point& origin, const Point& size) {
  const Point world{unit_position[0] + origin[0], unit_position[1] + origin[1], unit_position[2] + origin[2]};
  // The part is appended only once it has been placed, so a failure leaves the list as it was.
  parts.push_back(VELK_TRY(place_part(unit, kind, std::move(body), world, size)));
  return {};
}

void add_back_groove(PartBody& body, const std::optional<BackGrooveCut>& groove, double t, GrooveRun run,
                     bool from_zero_face) {
  if (!groove) return;
  const auto [o, w, g] = *groove;
  Groove cut{.name = translate(msg("Back panel groove")), .across = {0, w}};
  // With offset 16 and width 4 the path lies at y = 16 when it runs along x, but at x = 16 + 4 =
  // 20 when it runs along y.
  if (run == GrooveRun::AlongX) cut.path = {Pair{0, o}, Pair{body.size[0], o}};
  else cut.path = {Pair{o + w, 0}, Pair{o + w, body.size[1]}};
  // For t = 16 and g = 8 the cut spans z 0 to 8 from the zero face, or 8 to 16 from the other.
  cut.z = from_zero_face ? Pair{0, g} : Pair{t - g, t};
  body.grooves.push_back(std::move(cut));
}

double back_thickness(const Project& project, const Cabinet& cab) {
  if (!cab.back || cab.back_groove) return 0;
  auto m = std::ranges::find(project.materials, *cab.back, &Material::name);
  // The first material of that name wins; an unknown name counts as no thickness, not as an error.
  return m == project.materials.end() ? 0 : m->thickness;
}

std::pair<double, double> blind_door_span(const Cabinet& cab, double x) {
  if (!cab.blind) return {0, cab.width};
  const Blind& blind = *cab.blind;
  const double spacer = blind.spacer.value_or(cab.hangers ? 29 : 39);
  // A set width overrides the sum. Otherwise x = 20, depth 560 and spacer 39 give 619, so a 1000
  // wide cabinet keeps 619 to 1000 for doors with the blind on the left, 0 to 381 with it on the
  // right.
  const double width = blind.width.value_or(x + cab.depth + spacer);
  if (blind.side == End::Left) return {width, cab.width};
  return {0, cab.width - width};
}

std::string countertop_error(const Countertop& top, std::string_view message) {
  return fmt::format(msg("countertop {} “{}”: {}"), top.id, top.name, message);
}

}  // namespace velk
