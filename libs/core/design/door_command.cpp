/*
 * Builds one or two door leaves with their hinges for the opening around a point. The project is
 * first expanded into built parts, and the four parts bounding the opening give the leaf rectangle
 * according to the mount. That rectangle is shrunk by the gap and checked for existing fronts and
 * for size before any leaf is made. Leaves and hinges collect in a local list, which is appended
 * to the project as one block at the very end, so the refusals before that append nothing.
 */
#include "core/design/door_command.h"

#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/design/part_faces.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/args_json.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/opening.h"
#include "core/parts/orient.h"
#include "core/parts/part_makers.h"
#include "core/parts/units/hinges.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// The leaf rectangle's hinged edge and the carcass side its plates go on.
struct LeafHinges {
  double edge_x = 0;
  // Points from the hinged edge into the leaf: 1 when hung on the left, -1 on the right.
  double direction = 1;
  const BuiltPart* carcass = nullptr;
  double plate_x = 0;
};

// Heights of the hinges above the leaf's bottom edge: 100 mm in from either end, the rest evenly
// between; a leaf lower than 200 mm has them a quarter of its height in, so they stay on it.
std::vector<double> leaf_hinge_heights(double H) {
  const int count = hinge_count(H);
  const double e = H < 200 ? H / 4 : 100;
  std::vector<double> out;
  // Needs a count of at least two, as it divides by count - 1. A 2001 mm leaf with five hinges has
  // a step of (2001 - 200) / 4 = 450.25 mm.
  for (int j = 0; j < count; ++j) out.push_back(e + j * (H - 2 * e) / (count - 1));
  return out;
}

}  // namespace

Status check_opening_empty(std::span<const BuiltPart> parts, double left, double right, double bottom, double top) {
  // Compares x and y only, so a front at whatever depth blocks the rectangle.
  for (const BuiltPart& p : parts) {
    if (p.kind != Kind::Door && p.kind != Kind::Drawer) continue;
    const Point& o = p.box_origin;
    const Point& s = p.box_size;
    if (o[0] < right - 1 && o[0] + s[0] > left + 1 && o[1] < top - 1 && o[1] + s[1] > bottom + 1)
      return fail(fmt::format(msg("the opening already has “{}” — delete it or choose another opening"), p.name));
  }
  return {};
}

Result<json::Value> add_door(Project& project, std::string_view, const json::Value& params) {
  const DoorArgs args = VELK_TRY(read_record(params, read_door_args, "door"));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const OpeningBounds o = VELK_TRY(opening_bounds(parts, args.at));
  const Material material = VELK_TRY(find_material(project, args.material));
  const std::optional<EdgeMaterial> edge = VELK_TRY(find_edge_banding(project, args.edge));
  const double t = material.thickness;
  const BuiltPart &L = *o.left, &R = *o.right, &B = *o.below, &A = *o.above;

  double left = 0, right = 0, bottom = 0, top = 0;
  // Overlay reaches the outer faces of the bounding parts, half their middles, and inset their
  // inner faces.
  switch (args.mount) {
    case Mount::Overlay:
      left = L.box_origin[0], right = right_face(R), bottom = B.box_origin[1], top = A.box_origin[1] + A.box_size[1];
      break;
    case Mount::Half:
      left = L.box_origin[0] + L.box_size[0] / 2, right = R.box_origin[0] + R.box_size[0] / 2;
      bottom = B.box_origin[1] + B.box_size[1] / 2, top = A.box_origin[1] + A.box_size[1] / 2;
      break;
    case Mount::Inset:
      left = right_face(L), right = R.box_origin[0], bottom = B.box_origin[1] + B.box_size[1], top = A.box_origin[1];
      break;
  }
  const double gap = args.gap;
  left += gap, right -= gap, bottom += gap, top -= gap;
  VELK_TRY(check_opening_empty(parts, left, right, bottom, top));

  // Of two sides with unequal fronts the one further back sets the plane of the leaf's back face.
  // An inset leaf moves back by its own thickness to end flush with it.
  double z0 = std::fmin(front_face(L), front_face(R));
  if (args.mount == Mount::Inset) z0 -= t;
  const int n = args.double_door ? 2 : 1;
  // A pair also loses one gap between the leaves: 596 mm gives (596 - 2) / 2 = 297 mm each.
  // Exactly 50 mm is still refused below.
  const double W = (right - left - gap * (n - 1)) / n, H = top - bottom;
  if (!(H > 50 && W > 50))
    return fail(fmt::format(msg("door {}×{} mm is too small"), fixed_text(W, 1), fixed_text(H, 1)));

  Id next = VELK_TRY(next_id(project));
  std::vector<Object> children;
  for (int i = 0; i < n; ++i) {
    const double x = left + i * (W + gap);
    PartBody body = make_part(msg("Door"), material, polygon_to_lines(std::array<Pair, 4>{{{W, 0}, {0, 0}, {0, H}, {W, H}}}),
                              Texture::Vertical, all_four_edges, edge);
    // The frame has to be found while body is whole, because its segments and edges are moved out
    // just after.
    const Frame frame = VELK_TRY(orient_part_in_box(body, {x, bottom, z0}, {W, H, t}));
    FreePanel leaf{.id = next++,
                   .name = body.name,
                   .material = material.name,
                   .segs = std::move(body.segs),
                   .texture = Texture::Vertical,
                   .edges = std::move(body.edges),
                   .kind = Kind::Door,
                   .frame = frame};
    children.push_back(Object{std::move(leaf)});

    std::optional<LeafHinges> side;
    // A pair hangs on its outer edges whatever args.hinges says. For a single door the text is
    // matched exactly, so anything but "right" or "none" hangs it on the left.
    const bool on_right = n == 2 ? i == 1 : args.hinges == "right";
    if (n == 2 || args.hinges != "none") {
      side = on_right ? LeafHinges{x + W, -1, &R, R.box_origin[0]} : LeafHinges{x, 1, &L, right_face(L)};
    }
    if (!side) continue;
    for (double y : leaf_hinge_heights(H)) {
      Furniture hinge =
          make_side_hinge(side->edge_x, side->direction, bottom + y, z0, side->plate_x, front_face(*side->carcass));
      hinge.id = next++;
      children.push_back(Object{std::move(hinge)});
    }
  }
  // The block takes the number after its last child, which is also the id in the reply.
  Block block{.id = next, .name = translate(n == 2 ? msg("Double door") : msg("Door")), .children = std::move(children)};
  project.objects.push_back(Object{std::move(block)});
  return number_reply("id", next);
}

}  // namespace velk
