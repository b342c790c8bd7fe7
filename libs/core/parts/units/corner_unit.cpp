/*
 * Turns one L-shaped corner unit into panels: the carcass first, then optional plinth strips,
 * backs and doors. expand_corner_unit is the way in; build_corner_unit does the work and stops at
 * the first failed lookup or check. Wing X runs along x, wing Z along z, y points up, and the
 * backs meet at the origin, so the fronts face the positive directions. Outer sizes are checked
 * before the first panel is pushed, but shelves, backs and doors are checked on the way, so a
 * failure can come with part of the unit already in the list.
 */
#include "core/parts/units/corner_unit.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/part_makers.h"
#include "core/parts/units/unit_checks.h"
#include "core/parts/units/unit_constants.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

const Count side_front_edge[] = {3};
// Segment numbers within the L contour. They depend on the order in which corner_l_shape lists its
// points, so changing that order would band other edges.
const Count l_inner_edges[] = {3, 4};

Status build_corner_unit(const Project& project, const Corner& u, std::vector<BuiltPart>& parts) {
  const Material material = VELK_TRY(find_material(project, u.material));
  const auto edge = VELK_TRY(find_edge_banding(project, u.edge));
  const double X = u.width_x, Z = u.width_z, H = u.height, D = u.depth;
  VELK_TRY(check_unit_size(std::min(X, Z), H, D));
  const double t = material.thickness, p = u.plinth;
  // xs and zs are the clear wing lengths up to the side boards, ih the clear height between bottom
  // and top. With 900×900×720, a 16 mm board and plinth 100 they are 884, 884 and 588.
  const double xs = X - t, zs = Z - t, ih = H - p - 2 * t;
  // Written so that a NaN never fits.
  if (!(p >= 0 && xs >= D + 100 && zs >= D + 100 && ih > 0))
    return fail(fmt::format(msg("the wings {}×{} must be at least 100 mm more than depth {} plus the board; inner height {} mm"),
                            message_number_text(X), message_number_text(Z), message_number_text(D), message_number_text(ih)));
  // Needed even after the comparisons above, because an infinite height or wing passes them;
  // position and door_gap have not been looked at before this point.
  VELK_TRY(check_finite({{"width_x", X},
                         {"width_z", Z},
                         {"height", H},
                         {"depth", D},
                         {"position x", u.position[0]},
                         {"position y", u.position[1]},
                         {"position z", u.position[2]},
                         {"door_gap", u.door_gap}}));
  VELK_TRY(check_count("shelves", u.shelves.size(), max_unit_items));

  // Origins given to push are relative to the unit; its position is added for each part.
  auto push = [&](PartBody body, const Point& origin, const Point& size, Kind kind = Kind::Body) {
    return push_unit_part(parts, u.id, u.position, kind, std::move(body), origin, size);
  };
  auto side = [&](std::string_view name) {
    return make_cabinet_panel(name, material, D, H, Texture::Vertical, side_front_edge, edge);
  };
  const std::array<Pair, 6> l_shape = corner_l_shape(xs, zs, D);
  auto l_board = [&](std::string_view name) {
    return make_part(name, material, polygon_to_lines(l_shape), Texture::Horizontal, l_inner_edges, edge);
  };

  VELK_TRY(push(side(msg("Wing X side")), {xs, 0, 0}, {t, H, D}));
  VELK_TRY(push(side(msg("Wing Z side")), {0, 0, zs}, {D, H, t}));
  VELK_TRY(push(l_board(msg("Corner bottom")), {0, p, 0}, {xs, t, zs}));
  VELK_TRY(push(l_board(msg("Corner top")), {0, H - t, 0}, {xs, t, zs}));
  for (double y : u.shelves) {
    // A shelf height counts from the top face of the bottom, and the board itself must still fit:
    // with 588 inside, 572 is the highest for a 16 mm shelf, as 572 + 16 = 588. The negated form
    // also refuses NaN.
    if (!(y >= 0 && t + y <= ih))
      return fail(fmt::format(msg("a shelf at {} mm does not fit (inside is {} mm)"), message_number_text(y), message_number_text(ih)));
    VELK_TRY(push(l_board(msg("Corner shelf")), {0, p + t + y, 0}, {xs, t, zs}));
  }
  if (p > 0) {
    // The strips butt at the inner corner instead of overlapping: for depth 560 and board 16 the
    // first fills z 544 to 560, and the second starts at z 560. That is why a (340) is one board
    // thickness longer than b (324).
    const double a = xs - D + t, b = zs - D;
    VELK_TRY(push(make_cabinet_panel(msg("Plinth"), material, a, p, Texture::Horizontal, {}, std::nullopt), {D - t, 0, D - t},
                  {a, p, t}));
    VELK_TRY(push(make_cabinet_panel(msg("Plinth"), material, b, p, Texture::Horizontal, {}, std::nullopt), {D - t, 0, D},
                  {t, p, b}));
  }
  if (u.back) {
    const Material back = VELK_TRY(find_material(project, *u.back));
    // Backs lie outside the wing sizes, at negative z and x, and start at plinth height, so they
    // shift no other panel.
    const double bt = back.thickness, bh = H - p;
    VELK_TRY(push(make_cabinet_panel(msg("Back panel"), back, X, bh, Texture::Default, {}, std::nullopt), {0, p, -bt},
                  {X, bh, bt}, Kind::Back));
    VELK_TRY(push(make_cabinet_panel(msg("Back panel"), back, Z, bh, Texture::Default, {}, std::nullopt), {-bt, p, 0},
                  {bt, bh, Z}, Kind::Back));
  }
  if (!u.doors) return {};
  const Material doors = u.door_material ? VELK_TRY(find_material(project, *u.door_material)) : material;
  const auto door_edge = u.door_edge ? VELK_TRY(find_edge_banding(project, u.door_edge)) : edge;
  const double dt = doors.thickness, gap = u.door_gap;
  // Both doors meet in the inner corner, and the wing X door gives way by the other door's
  // thickness. With 900 wings, depth 560, 16 mm doors and gap 2, ax = 900 - 560 - 16 - 4 = 320,
  // while az = 336.
  const double dh = H - p - 2 * gap, ax = X - D - dt - 2 * gap, az = Z - D - 2 * gap;
  if (!(dh > 0 && ax > 0 && az > 0)) return fail(msg("the doors do not fit"));
  auto door = [&](double width) {
    return make_cabinet_panel(msg("Door"), doors, width, dh, Texture::Vertical, all_four_edges, door_edge);
  };
  VELK_TRY(push(door(ax), {D + dt + gap, p + gap, D}, {ax, dh, dt}, Kind::Door));
  return push(door(az), {D, p + gap, D + gap}, {dt, dh, az}, Kind::Door);
}

}  // namespace

Status expand_corner_unit(const Project& project, const Corner& corner, std::vector<BuiltPart>& parts) {
  // Remembering the old length lets a failure drop this unit's panels and keep those the caller
  // already had.
  const std::size_t first = parts.size();
  if (auto built = build_corner_unit(project, corner, parts); !built) {
    parts.resize(first);
    return fail(corner_unit_error(corner, built.error()));
  }
  return {};
}

}  // namespace velk
