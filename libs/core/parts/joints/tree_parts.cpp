/*
 * Turns the panels of an object tree into built parts placed in the world. The walk hands each
 * object to a callback with a placement: panels are built on it, while blocks and hardware only
 * have their frames checked, and blocks their depth. Building a panel resolves its materials,
 * composes its frame with the parent's and derives size and world box from the contour. Problems
 * come back as messages naming the object, and parts appended before a failure stay in the
 * caller's list.
 */
#include "core/parts/joints/tree_parts.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <string_view>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/joints/material_named.h"
#include "core/parts/part_makers.h"
#include "core/geometry/contour_bounds.h"
#include "core/i18n/message.h"
#include "core/geometry/frames.h"
#include "core/geometry/placed_walk.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

std::string part_error(const FreePanel& panel, std::string_view message) {
  return fmt::format(msg("part {} “{}”: {}"), panel.id, panel.name, message);
}

Result<BuiltPart> build_panel(const Project& project, Id top_id, const FreePanel& panel, const Frame& parent) {
  const Material* material = material_named(project, panel.material);
  if (!material) return fail(part_error(panel, fmt::format(msg("no material “{}”"), panel.material)));
  if (auto ok = check_frame(panel.frame); !ok) return fail(part_error(panel, ok.error()));
  const auto bounds = contour_bounds(panel.segs);
  if (!bounds) return fail(part_error(panel, msg("empty contour")));
  // Written so that a corner that is not a number is refused too.
  if (!(std::abs(bounds->min_x) <= 1e-6) || !(std::abs(bounds->min_y) <= 1e-6))
    return fail(part_error(panel, fmt::format(msg("the contour box must start at (0, 0), it starts at {}"),
                                              coords_text({bounds->min_x, bounds->min_y}))));

  BuiltPart part;
  part.name = panel.name;
  part.pos = panel.pos;
  part.designation = panel.designation;
  part.material = material_text(*material);
  part.segs = panel.segs;
  part.edges = panel.edges;
  part.holes = panel.holes;
  part.grooves = panel.grooves;
  part.thickness = material->thickness;
  part.texture = panel.texture;
  part.kind = panel.kind;
  part.facings = VELK_TRY(resolve_facings(project, panel));
  const Frame frame = compose_frames(parent, panel.frame);
  part.frame = frame;
  // The lower corner is within 1e-6 of zero by now, so the upper corner serves as the size.
  part.size = {bounds->max_x, bounds->max_y};

  // Facings widen the world box but not the part's thickness: a 16 panel with a 0.8 front facing
  // spans z from 0 to 16.8, and a back facing extends it below 0.
  double back = 0, front = 0;
  for (const PartFacing& f : part.facings) (f.face == Face::Back ? back : front) += f.thickness;
  const Box box = transform_box(frame, {0, 0, -back}, {part.size[0], part.size[1], part.thickness + front});
  part.box_origin = box.lo;
  for (int i = 0; i < 3; ++i) part.box_size[i] = box.hi[i] - box.lo[i];
  // Huge but finite contour numbers can still overflow here; such a part has no size to cut.
  const double measures[] = {part.size[0], part.size[1], part.box_origin[0], part.box_origin[1], part.box_origin[2],
                             part.box_size[0], part.box_size[1], part.box_size[2]};
  if (!std::ranges::all_of(measures, [](double v) { return std::isfinite(v); }))
    return fail(part_error(panel, std::string(msg("its size or world box is not a finite number"))));
  // This is the id the caller passed for the whole tree, so parts from nested blocks carry it too;
  // the panel's own id is kept beside it.
  part.object = top_id;
  part.panel = panel.id;
  part.filler = false;
  return part;
}

}  // namespace

// Facings keep their order, and the first one with an unknown material fails the whole panel. Text
// and thickness come from the project's material, not from the facing.
Result<std::vector<PartFacing>> resolve_facings(const Project& project, const FreePanel& panel) {
  std::vector<PartFacing> out;
  out.reserve(panel.facings.size());
  for (const FreeFacing& f : panel.facings) {
    const Material* material = material_named(project, f.material);
    if (!material) return fail(part_error(panel, fmt::format(msg("no material “{}”"), f.material)));
    out.push_back({.material = material_text(*material), .thickness = material->thickness, .face = f.face,
                   .texture = f.texture});
  }
  return out;
}

Status build_tree_parts(const Project& project, Id top_id, const std::vector<Object>& objects, const Frame& parent,
                        std::vector<BuiltPart>& parts) {
  return walk_placed_objects(objects, parent, [&](const Object& object, const Frame& placement, std::size_t depth) -> Status {
    if (const auto* block = std::get_if<Block>(&object.v)) {
      if (auto ok = check_frame(block->frame); !ok)
        return fail(fmt::format(msg("block {} “{}”: {}"), block->id, block->name, ok.error()));
      // A block at depth max_tree_depth is itself refused, so accepted blocks have smaller depths.
      if (depth >= max_tree_depth)
        return fail(fmt::format(msg("block {} “{}”: blocks nested more than {} deep"), block->id, block->name,
                                max_tree_depth));
    } else if (const auto* hardware = std::get_if<Furniture>(&object.v)) {
      // Hardware adds no part here, yet a bad frame on it still fails the build.
      if (auto ok = check_frame(hardware->frame); !ok)
        return fail(fmt::format(msg("hardware {} “{}”: {}"), hardware->id, hardware->name, ok.error()));
    } else {
      // A panel is the one kind left at this point. Its own frame is applied inside build_panel,
      // so the placement passed must not include it already.
      parts.push_back(VELK_TRY(build_panel(project, top_id, std::get<FreePanel>(object.v), placement)));
    }
    return {};
  });
}

}  // namespace velk
