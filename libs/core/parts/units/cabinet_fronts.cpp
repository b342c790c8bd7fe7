/*
 * Builds what closes a cabinet's front and the boxes behind it, and refuses measures that do not
 * fit. Both public functions append to the caller's list through Push and stop at the first
 * failure, leaving the parts pushed so far in the list. In build_cabinet_fronts the height y_f
 * climbs drawer by drawer, then decides where the doors start and whether a lift-up door can be
 * fixed. Positions use the cabinet's own axes: x across, y up and z from back to front, so fronts
 * sit at z = m.d.
 */
#include "core/parts/units/cabinet_fronts.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/units/handles.h"
#include "core/parts/units/unit_constants.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

const Count top_edge[] = {2};

// Blum HK-S power units: room under the top and from the front, and the height of the front fixing.
constexpr double hk_s_height = 150, hk_s_depth = 170, hk_s_min_inner_width = 44, hk_s_fixing_drop = 94;
// Atira back walls stand 44 mm in from each side of the section (the metal sides).
constexpr double atira_wall_inset = 44;
// Blum TANDEM bottoms sit 12 mm above the bottom of the box.
constexpr double tandem_bottom_lift = 12;
// The blind panel's second spacer stands 100 mm from the cabinet's outer face.
constexpr double blind_outer_spacer = 100;

// Holds references to the cabinet and the output list, so it must not outlive either. Only the
// cabinet's position is passed on, not its rotation. Fronts must name their kind, or they count as
// Kind::Body.
struct Push {
  const Cabinet& cab;
  std::vector<BuiltPart>& parts;
  Status operator()(PartBody body, const Point& origin, const Point& size, Kind kind = Kind::Body) const {
    return push_unit_part(parts, cab.id, cab.position, kind, std::move(body), origin, size);
  }
};

Result<Material> door_material(const Project& project, const Cabinet& cab, const CabinetMeasures& m) {
  if (!cab.door_material) return m.material;
  return find_material(project, *cab.door_material);
}

// The runners decide what carries the bottom: for Atira the back wall stands on it, for Tandem it
// lies between the sides, otherwise it hangs below. The first two return early, so any other
// runner type gets the ball-runner box.
Status build_drawer_box(const Cabinet& cab, const CabinetMeasures& m, const DrawerBox& b, const Push& push) {
  const double t = m.t, bx = b.box_x, by = b.box_y, bz = b.box_z, bw = b.box_width, bh = b.box_height,
               bd = b.box_depth;
  const auto& edge = m.box_edge;
  if (cab.runners == Runners::HettichAtira) {
    PartBody bottom = make_cabinet_panel(msg("Drawer bottom"), m.material, bw, bd, Texture::Default, {}, std::nullopt);
    VELK_TRY(push(std::move(bottom), {bx, by, bz}, {bw, t, bd}));
    const double span = b.section_end - b.section_x;
    // A 568 mm section gives a wall of 568 - 88 = 480 mm. It stands on the bottom, so it is one
    // thickness lower and still ends at by + bh.
    const double a = span - 2 * atira_wall_inset;
    PartBody wall = make_cabinet_panel(msg("Drawer back wall"), m.material, a, bh - t, Texture::Horizontal, top_edge, edge);
    return push(std::move(wall), {b.section_x + atira_wall_inset, by + t, bz}, {a, bh - t, t});
  }
  for (double x : {bx, bx + bw - t}) {
    PartBody side = make_cabinet_panel(msg("Drawer side"), m.material, bd, bh, Texture::Horizontal, top_edge, edge);
    VELK_TRY(push(std::move(side), {x, by, bz}, {t, bh, bd}));
  }
  const double inner = bw - 2 * t;
  PartBody wall = make_cabinet_panel(msg("Drawer back wall"), m.material, inner, bh, Texture::Horizontal, top_edge, edge);
  VELK_TRY(push(std::move(wall), {bx + t, by, bz}, {inner, bh, t}));
  if (cab.runners == Runners::BlumTandem550h) {
    PartBody bottom = make_cabinet_panel(msg("Drawer bottom"), m.material, inner, bd - t, Texture::Default, {}, std::nullopt);
    return push(std::move(bottom), {bx + t, by + tandem_bottom_lift, bz + t}, {inner, t, bd - t});
  }
  PartBody front = make_cabinet_panel(msg("Drawer front wall"), m.material, inner, bh, Texture::Horizontal, top_edge, edge);
  // Placed from the cabinet depth, not from the box, so that it touches the drawer front; it ends
  // flush with the sides only while bz + bd equals m.d.
  VELK_TRY(push(std::move(front), {bx + t, by, m.d - t}, {inner, bh, t}));
  // Ball-runner boxes hang on a bottom of back board screwed on from below.
  const Material& board = m.back ? *m.back : m.material;
  const double tb = board.thickness;
  PartBody bottom = make_cabinet_panel(msg("Drawer bottom"), board, bw, bd, Texture::Default, {}, std::nullopt);
  return push(std::move(bottom), {bx, by - tb, bz}, {bw, tb, bd});
}

// y_f must already count every drawer. A lift without doors is refused here, before build_doors
// can accept a door count of zero.
Status check_lift(const Cabinet& cab, const CabinetMeasures& m, double y_f) {
  if (!cab.lift) return {};
  if (cab.doors != 1)
    return fail(fmt::format(msg("a lift-up door is one front over the whole width: doors must be 1, not {}"), cab.doors));
  if (*cab.lift != Lift::BlumHkS) return {};
  if (m.d < hk_s_depth || m.ih < hk_s_height || m.iw < hk_s_min_inner_width)
    return fail(fmt::format(
        msg("Blum HK-S power units take {} mm under the top and {} mm from the front: the cabinet is {}×{} mm inside and {} "
        "mm deep"),
        message_number_text(hk_s_height), message_number_text(hk_s_depth), message_number_text(m.iw), message_number_text(m.ih), message_number_text(m.d)));
  // With 720 mm height and 16 mm board the limit is 720 - 16 - 94 - 1.5 = 608.5. A 610 mm drawer
  // without a plinth and with 2 mm gaps gives y_f = 614 and is refused.
  if (y_f > m.h - m.t - hk_s_fixing_drop - 1.5)
    return fail(fmt::format(
        msg("the Blum HK-S front fixing is {} mm below the top's underside: the lift-up door must reach lower"),
        message_number_text(hk_s_fixing_drop)));
  return {};
}

Status build_blind(const Project& project, const Cabinet& cab, const CabinetMeasures& m, const Material& doors,
                   const Push& push) {
  if (!cab.blind) return {};
  const Blind& blind = *cab.blind;
  const double dt = doors.thickness, t = m.t, w = m.w, h = m.h, p = m.p, d = m.d;
  const double nailed_back = back_thickness(project, cab);
  const double q = blind.spacer.value_or(cab.hangers ? 29 : 39);
  // A 16 mm door, 4 mm back, 560 mm depth and 39 mm spacer give 619, which leaves f = 381 in a
  // 1000 mm unit.
  const double b = blind.width.value_or(dt + nailed_back + d + q);
  if (cab.doors != 1 || cab.lift || !cab.drawers.empty()) return fail(msg("a blind corner unit has one swing door and no drawers"));
  const double f = w - b;
  // The bound on b keeps room for two spacers, one of them 100 mm in: with 16 mm board b must
  // exceed 132.
  if (!(2 * t + 100 < b && q > 0 && f >= 150))
    return fail(fmt::format(msg("a {} mm blind panel leaves {} mm for the door of a {} mm unit (150 at least)"), message_number_text(b),
                            message_number_text(f), message_number_text(w)));
  const bool left = blind.side == End::Left;
  const double panel_x = left ? 0 : f;
  PartBody panel = make_cabinet_panel(msg("Blind panel"), doors, b, h - p, Texture::Vertical, all_four_edges, m.door_edge);
  VELK_TRY(push(std::move(panel), {panel_x, p, d}, {b, h - p, dt}, Kind::Door));

  const double k = cab.hangers ? t : 0;
  // The first spacer ends at back plus depth, or at the panel's edge if that comes sooner: 4 + 560
  // = 564 puts it at 548 on the left. The right side mirrors both, and as an origin is the low x
  // corner, t comes off the other spacer.
  const double reach = std::min(b, nailed_back + d);
  const double spacer_xs[2] = {left ? reach - t : w - reach, left ? blind_outer_spacer : w - blind_outer_spacer - t};
  for (double x : spacer_xs) {
    PartBody spacer = make_cabinet_panel(msg("Blind panel spacer"), m.material, q, h - p - k, Texture::Vertical,
                                         front_edge_of_side, m.edge);
    VELK_TRY(push(std::move(spacer), {x, p + k, d + dt}, {t, h - p - k, q}, Kind::Door));
  }
  if (!cab.hangers) return {};
  const Count strip_edge[] = {2};
  PartBody strip = make_cabinet_panel(msg("Blind panel strip"), m.material, b, q, Texture::Horizontal, strip_edge, m.edge);
  return push(std::move(strip), {panel_x, p, d + dt}, {b, t, q}, Kind::Door);
}

Status build_doors(const Project& project, const Cabinet& cab, const CabinetMeasures& m, const Material& doors,
                   double y_f, const Push& push) {
  const double gap = cab.door_gap;
  if (cab.doors == 0) {
    // y_f includes the gap above the last drawer, so that gap must fit too; the 1e-6 absorbs
    // rounding when the fronts fill the height exactly.
    if (y_f > m.h + 1e-6)
      return fail(fmt::format(msg("drawers are higher than the cabinet: fronts up to {} mm with a height of {} mm"),
                              message_number_text(y_f), message_number_text(m.h)));
    return {};
  }
  const double n = cab.doors, dt = doors.thickness;
  const auto [x0, x1] = blind_door_span(cab, back_thickness(project, cab) + dt);
  const double H = m.h - y_f - gap;
  // n doors need n + 1 gaps: two doors over 600 mm with 2 mm gaps are (600 - 6) / 2 = 297 wide and
  // start at 2 and 301.
  const double W = (x1 - x0 - (n + 1) * gap) / n;
  if (!(gap >= 0 && H > 0 && W > 0))
    return fail(fmt::format(msg("{} doors with a {} mm gap do not fit above the drawers"), cab.doors, message_number_text(gap)));
  for (std::uint32_t i = 0; i < cab.doors; ++i) {
    PartBody door = make_cabinet_panel(msg("Door"), doors, W, H, Texture::Vertical, all_four_edges, m.door_edge);
    VELK_TRY(push(std::move(door), {x0 + gap + i * (gap + W), y_f, m.d}, {W, H, dt}, Kind::Door));
  }
  return {};
}

}  // namespace

Status build_oven_unit_parts(const Project& project, const Cabinet& cab, const CabinetMeasures& m,
                             std::vector<BuiltPart>& parts) {
  const Push push{cab, parts};
  if (cab.back || cab.doors != 0 || !cab.drawers.empty() || cab.open_bottom)
    return fail(msg("an oven unit has no back panel (air), no doors and no drawers"));
  const double n = cab.oven->niche, v = cab.oven->vent, gap = cab.door_gap, t = m.t, p = m.p;
  // At 2000 mm height and a 600 mm niche this is 2000 - 16 - 600 = 1384. With rails no top board
  // is taken off, which gives 1400.
  const double c = (cab.rails ? m.h : m.h - t) - n;  // the oven shelf's upper face
  // p + t is the bottom's upper face and c - t the shelf's underside, so more than two gaps must
  // remain between them.
  if (!(v >= 0 && n > 0 && m.d - v >= 100 && t + p + 2 * gap < c - t))
    return fail(fmt::format(msg("an oven niche of {} mm with a {} mm air gap does not fit a {}×{}×{} mm unit"), message_number_text(n),
                            message_number_text(v), message_number_text(m.w), message_number_text(m.h), message_number_text(m.d)));
  const Count front_edge[] = {2};
  for (const auto& [name, y] : {std::pair{msg("Bottom"), p}, std::pair{msg("Oven shelf"), c - t}}) {
    PartBody board = make_cabinet_panel(name, m.material, m.iw, m.d - v, Texture::Horizontal, front_edge, m.edge);
    VELK_TRY(push(std::move(board), {t, y, v}, {m.iw, t, m.d - v}));
  }
  const Material doors = VELK_TRY(door_material(project, cab, m));
  const double a = m.w - 2 * gap, b = c - p - 2 * gap;
  PartBody front = make_cabinet_panel(msg("Oven unit front panel"), doors, a, b, Texture::Horizontal, all_four_edges, m.door_edge);
  return push(std::move(front), {gap, p + gap, m.d}, {a, b, doors.thickness}, Kind::Door);
}

Status build_cabinet_fronts(const Project& project, const Cabinet& cab, const CabinetMeasures& m,
                            std::vector<BuiltPart>& parts) {
  const Push push{cab, parts};
  const Material doors = VELK_TRY(door_material(project, cab, m));
  const double dt = doors.thickness, gap = cab.door_gap;
  // Without drawers this stays one gap above the plinth. Otherwise the last drawer alone sets it,
  // so m.drawers must run from the bottom up.
  double y_f = m.p + gap;
  for (const DrawerBox& b : m.drawers) {
    PartBody front = make_cabinet_panel(msg("Drawer front"), doors, b.front_width, b.front_height, Texture::Horizontal,
                                        all_four_edges, m.door_edge);
    VELK_TRY(push(std::move(front), {b.front_x, b.front_y, m.d}, {b.front_width, b.front_height, dt}, Kind::Drawer));
    VELK_TRY(build_drawer_box(cab, m, b, push));
    y_f = b.front_y + b.front_height + gap;
  }
  // The lift and blind checks come before build_doors, so a door count they do not allow is
  // refused before a door is pushed.
  VELK_TRY(check_lift(cab, m, y_f));
  VELK_TRY(build_blind(project, cab, m, doors, push));
  VELK_TRY(build_doors(project, cab, m, doors, y_f, push));
  VELK_TRY(build_handles(project, cab, m.t));
  return {};
}

}  // namespace velk
