/*
 * Carries out commands that add a rectangular panel, change its facing layers or cut a groove, and
 * supplies the band lists for edge changes. Each command reads its JSON parameters, refuses bad
 * ones with a message, and touches the object tree or the panel's lists only after its last check.
 * The facing and groove commands find their panel through one shared look-up, which sees free
 * panels and not cabinet parts. The two band helpers are pure: they build new lists and leave
 * storing them to the caller.
 */
#include "core/design/panel_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/geometry/segments.h"
#include "core/design/params.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/args_json.h"
#include "core/model/queries.h"
#include "core/parts/orient.h"
#include "core/parts/part_makers.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// The free panel of the tree with that number; a number past the 32-bit ids names none.
FreePanel* tree_panel(Project& project, std::uint64_t id) {
  // Must come before the cast: 4294967297 would otherwise wrap to 1 and pick an unrelated panel.
  if (id > std::numeric_limits<Id>::max()) return nullptr;
  Object* object = find_object(project.objects, static_cast<Id>(id));
  // An object of another kind, such as a block, gives null just like a missing number.
  return object == nullptr ? nullptr : std::get_if<FreePanel>(&object->v);
}

// The box a panel of sizes a × b and thickness t fills, as extents along x, y, z.
Point panel_box(Plane plane, double a, double b, double t) {
  // The thickness goes to the axis the panel faces: 600 × 400 × 16 fills {600, 16, 400} when
  // horizontal, and 560 × 720 × 19 fills {19, 720, 560} when vertical.
  switch (plane) {
    case Plane::Front: return {a, b, t};
    case Plane::Horizontal: return {a, t, b};
    case Plane::Vertical: return {t, b, a};
  }
  return {a, b, t};
}

// The number is put in before translate is called, so translate receives "Front 7" and not the
// pattern.
std::string default_panel_name(Plane plane, Id id) {
  switch (plane) {
    case Plane::Front: return translate(fmt::format(msg("Front {}"), id));
    case Plane::Horizontal: return translate(fmt::format(msg("Horizontal {}"), id));
    case Plane::Vertical: return translate(fmt::format(msg("Vertical {}"), id));
  }
  return {};
}

double line_length(const SegLine& l) { return std::hypot(l.b[0] - l.a[0], l.b[1] - l.a[1]); }

}  // namespace

// Builds the contour and a temporary part, lets orient_part_in_box find the frame, then stores a
// FreePanel with that frame. Edges, holes, grooves and facings start empty.
Result<json::Value> add_panel(Project& project, std::string_view, const json::Value& params) {
  auto read = deserialize_panel_args(params);
  if (!read) return fail(prefixed("panel", read.error()));
  const PanelArgs& args = *read;
  const double a = args.size[0], b = args.size[1];
  // The sizes must be finite as well as positive, since infinity would pass a bare "> 0".
  if (!(std::isfinite(a) && std::isfinite(b) && a > 0 && b > 0))
    return fail(fmt::format(msg("panel size {}×{} must be greater than zero"), message_number_text(a), message_number_text(b)));
  const Material material = VELK_TRY(find_material(project, args.material));
  const Id id = VELK_TRY(next_id(project));
  const std::string name = args.name.empty() ? default_panel_name(args.plane, id) : args.name;
  const Texture texture = args.texture.value_or(Texture::Default);
  // Bottom right to left, up the left side, along the top, down the right side.
  std::vector<Seg> segs = polygon_to_lines(std::array<Pair, 4>{{{a, 0}, {0, 0}, {0, b}, {a, b}}});
  PartBody body = make_part(name, material, segs, texture, {}, std::nullopt);
  body.name = name;  // given names are kept as written
  const Point box = panel_box(args.plane, a, b, material.thickness);
  // The frame's origin need not be the position asked for: a vertical panel of 19 mm placed at 0
  // gets its origin at x = 19, because its own thickness axis points towards -x.
  const Frame frame = VELK_TRY(orient_part_in_box(body, args.position, box));
  Block* block = nullptr;
  // The position is not converted for the block: it is taken in the coordinates of the block that
  // will hold the panel.
  if (args.block) {
    Object* holder = find_object(project.objects, *args.block);
    block = holder == nullptr ? nullptr : std::get_if<Block>(&holder->v);
    if (block == nullptr) return fail(fmt::format(msg("no block {}"), *args.block));
  }
  // segs is moved only here, after make_part has used it.
  FreePanel panel{.id = id,
                  .name = name,
                  .material = material.name,
                  .segs = std::move(segs),
                  .texture = texture,
                  .kind = args.kind,
                  .frame = frame};
  Object made{std::move(panel)};
  // block points into the project's own tree, so nothing may be added to or removed from the tree
  // between the look-up and this push.
  if (block != nullptr) block->children.push_back(std::move(made));
  else project.objects.push_back(std::move(made));
  return number_reply("id", id);
}

// The material and texture are checked before the panel is looked up, and the texture is checked
// even when the call only clears a face.
Result<json::Value> set_panel_facing(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  const std::string face_text = VELK_TRY(param_string(params, "face"));
  if (face_text != "back" && face_text != "front")
    return fail(fmt::format(msg("face is front or back, not “{}”"), face_text));
  const Face face = face_text == "back" ? Face::Back : Face::Front;
  // A missing material is an error, while an explicit null is the request to clear, so the two
  // must stay distinct.
  const json::Value* material = VELK_TRY(param_value(params, "material"));
  std::optional<std::string> layer;
  if (material->is_string()) {
    layer = VELK_TRY(find_material(project, material->as_string())).name;
  } else if (!material->is_null()) {
    return fail(std::string(msg("“material” is a material name or null")));
  }
  Texture texture = Texture::Default;
  // A texture that is not a string is ignored and leaves the default; a string must match in lower
  // case, so "Horizontal" is refused.
  if (const json::Value* t = params.find("texture"); t != nullptr && t->is_string()) {
    if (t->as_string() == "horizontal") texture = Texture::Horizontal;
    else if (t->as_string() == "vertical") texture = Texture::Vertical;
    else return fail(fmt::format(msg("texture is horizontal or vertical, not “{}”"), t->as_string()));
  }
  FreePanel* panel = tree_panel(project, id);
  if (panel == nullptr)
    return fail(fmt::format(msg("no panel {}: facings go on tree panels (a cabinet's parts after “Explode”)"), id));
  if (layer) {
    // Layers already on that face stay: a new one goes on top of them.
    panel->facings.push_back(FreeFacing{.material = *layer, .face = face, .texture = texture});
  } else {
    // Takes off every layer of this face and none of the other; a face without layers is left as
    // it is and still gets the null reply.
    std::erase_if(panel->facings, [face](const FreeFacing& f) { return f.face == face; });
  }
  return json::Value();
}

// The groove is stored relative to its edge: the path is the edge itself, across is a signed range
// to the left of it, and z is a range measured from the back face.
Result<json::Value> add_panel_groove(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  const std::uint64_t segment = VELK_TRY(param_whole(params, "segment"));
  const double width = VELK_TRY(param_number(params, "width"));
  const double depth = VELK_TRY(param_number(params, "depth"));
  const json::Value* offset_value = params.find("offset");
  // An offset that is missing or not a number counts as 0, so the groove then starts right at the
  // edge.
  const double offset = offset_value != nullptr && offset_value->is_number() ? offset_value->as_double() : 0;
  bool front = false;
  if (const json::Value* f = params.find("face"); f != nullptr && f->is_string()) {
    if (f->as_string() != "front" && f->as_string() != "back")
      return fail(fmt::format(msg("face: “back” or “front”, not “{}”"), f->as_string()));
    front = f->as_string() == "front";
  }
  FreePanel* panel = tree_panel(project, id);
  if (panel == nullptr)
    return fail(fmt::format(
        msg("no panel {}: cabinet parts get grooves from the cabinet's “back_groove” or after “Explode”"), id));
  const double t = VELK_TRY(find_material(project, panel->material)).thickness;
  // Written as a negated condition so that NaN is refused too. The depth must stay below the
  // thickness: 16 in a 16 mm panel is refused.
  if (!(width > 0 && depth > 0 && offset >= 0 && depth < t))
    return fail(fmt::format(msg("groove: width > 0, offset ≥ 0 and 0 < depth < {} mm are required"), message_number_text(t)));
  const SegLine* line = segment < panel->segs.size() ? std::get_if<SegLine>(&panel->segs[segment]) : nullptr;
  // The minimum length also protects the division by length below.
  if (line == nullptr || !(line_length(*line) >= 1e-6))
    return fail(fmt::format(msg("edge {}: a groove runs along a straight edge of the panel"), segment));
  const auto [a, b] = std::pair{line->a, line->b};
  const double length = line_length(*line);
  // The edge (600, 0) → (0, 0) gives (0, -1), which points down and out of a panel lying above it.
  const Pair normal{-(b[1] - a[1]) / length, (b[0] - a[0]) / length};  // to the left of a → b
  const Pair mid{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
  const auto inside_at = [&](double s) {
    return point_in_contour(panel->segs, mid[0] + s * normal[0], mid[1] + s * normal[1]);
  };
  // Probes half a millimetre to the left of the middle; if that is not in the contour, the right
  // side is taken as the inner one.
  const bool left = inside_at(0.5);
  // The far side of the groove is tested 0.01 short, so one that ends exactly on the opposite edge
  // still passes. On a 400 deep panel a reach of 400 is tested at 399.99 and fits, while 410 is
  // tested at 409.99 and does not.
  const double reach = width + offset;
  // Only the point opposite the middle of the edge is tested.
  if (!inside_at(left ? reach - 0.01 : -(reach - 0.01)))
    return fail(fmt::format(msg("groove: {} mm from edge {} goes outside the panel"), message_number_text(reach), segment));
  // On the right-hand side the range is negated and swapped to keep the lower value first: offset
  // 10 and width 4 give {-14, -10}.
  Groove groove{.name = translate(msg("Groove")),
                .path = {a, b},
                .across = left ? Pair{offset, reach} : Pair{-reach, -offset},
                .z = front ? Pair{t - depth, t} : Pair{0, depth}};
  panel->grooves.push_back(std::move(groove));
  return number_reply("index", panel->grooves.size() - 1);
}

// Several bands on one listed segment all go, and a segment number listed twice or without a band
// does no harm.
std::vector<Edge> drop_edge_bands(std::span<const Edge> bands, std::span<const Count> segments) {
  std::vector<Edge> kept;
  for (const Edge& e : bands)
    if (std::ranges::find(segments, e.segment) == segments.end()) kept.push_back(e);
  return kept;
}

std::vector<Edge> make_edge_bands(std::span<const Count> segments, const EdgeMaterial& banding, double allowance,
                                  std::optional<bool> clip) {
  std::vector<Edge> bands;
  bands.reserve(segments.size());
  // Repeated numbers are not merged: a segment listed twice gets two bands.
  for (Count segment : segments)
    bands.push_back(Edge{.material = material_text(banding),
                         .thickness = banding.thickness,
                         .width = banding.width,
                         .allowance = allowance,
                         .clip = clip.value_or(banding.clip),
                         .segment = segment,
                         .overhang = banding.overhang,
                         .sign = banding.sign});
  return bands;
}

}  // namespace velk
