/*
 * Builds the fixed body of a cabinet from its record. One set of measures is settled and checked
 * first, then passed through the builders, which read it and append boxes given relative to the
 * cabinet's position. Two steps also write to it: the partitions add the sections, and the drawer
 * plan adds the drawers and the height they occupy. Shelves read both, so they come after these
 * steps. The first failure ends the build and may leave parts already appended, which the caller
 * has to remove.
 */
#include "core/parts/units/cabinet_carcass.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/units/cabinet_fronts.h"
#include "core/parts/units/unit_checks.h"
#include "core/parts/units/unit_constants.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Hangers: 37 × 100 mm each, two side by side, 22.5 mm deep behind the back.
constexpr double hanger_width = 37, hanger_height = 100, hanger_depth = 22.5;
// The back rail of an open bottom: 96 mm high, 128 mm above the plinth.
constexpr double open_rail_height = 96, open_rail_lift = 128;

// Every number of the record that no other check reads in full, so that none slips through as NaN.
Status check_cabinet_numbers(const Cabinet& cab) {
  // Optional numbers that are not set are read as 0 and pass.
  VELK_TRY(check_finite({{"width", cab.width},
                         {"height", cab.height},
                         {"depth", cab.depth},
                         {"plinth", cab.plinth},
                         {"position x", cab.position[0]},
                         {"position y", cab.position[1]},
                         {"position z", cab.position[2]},
                         {"plinth_recess", cab.plinth_recess},
                         {"rails", cab.rails.value_or(0)},
                         {"door_gap", cab.door_gap},
                         {"drawer_depth", cab.drawer_depth.value_or(0)},
                         {"rotation", cab.rotation}}));
  if (cab.back_groove)
    VELK_TRY(check_finite({{"back_groove offset", cab.back_groove->offset},
                           {"back_groove depth", cab.back_groove->depth},
                           {"back_groove width", cab.back_groove->width.value_or(0)}}));
  if (cab.blind)
    VELK_TRY(check_finite({{"blind width", cab.blind->width.value_or(0)}, {"blind spacer", cab.blind->spacer.value_or(0)}}));
  if (cab.handle)
    VELK_TRY(check_finite({{"handle centres", cab.handle->centres},
                           {"handle dx", cab.handle->dx},
                           {"handle dy", cab.handle->dy},
                           {"handle drawer_x", cab.handle->drawer_x.value_or(0)}}));
  if (cab.oven) VELK_TRY(check_finite({{"oven niche", cab.oven->niche}, {"oven vent", cab.oven->vent}}));
  VELK_TRY(check_finite_list("partition", cab.partitions));
  VELK_TRY(check_finite_list("drawer", cab.drawers));
  for (std::size_t i = 0; i < cab.shelves.size(); ++i)
    if (!std::isfinite(cab.shelves[i].height))
      return fail(fmt::format(msg("shelf {} is not a finite number: {}"), i, message_number_text(cab.shelves[i].height)));
  // These counts drive loops further on, so they are bounded before any part is made.
  VELK_TRY(check_count("doors", cab.doors, max_unit_doors));
  VELK_TRY(check_count("partitions", cab.partitions.size(), max_unit_items));
  VELK_TRY(check_count("shelves", cab.shelves.size(), max_unit_items));
  VELK_TRY(check_count("drawers", cab.drawers.size(), max_unit_items));
  return {};
}

// Materials, sizes, back groove and hangers, in the order their messages take precedence.
Result<CabinetMeasures> settle_measures(const Project& project, const Cabinet& cab) {
  CabinetMeasures m;
  m.material = VELK_TRY(find_material(project, cab.material));
  m.edge = VELK_TRY(find_edge_banding(project, cab.edge));
  // All three names are looked up before the fallback is chosen, so an unknown banding is refused
  // ahead of any complaint about sizes.
  const auto door_edge = VELK_TRY(find_edge_banding(project, cab.door_edge));
  const auto box_edge = VELK_TRY(find_edge_banding(project, cab.box_edge));
  // A door or drawer box without a banding of its own takes the carcass banding.
  m.door_edge = cab.door_edge ? door_edge : m.edge;
  m.box_edge = cab.box_edge ? box_edge : m.edge;

  VELK_TRY(check_unit_size(cab.width, cab.height, cab.depth));
  m.w = cab.width, m.h = cab.height, m.d = cab.depth;
  m.t = m.material.thickness;
  m.p = cab.plinth;
  // The clear space between the boards: 600 × 720 mm with 16 mm boards and a 100 mm plinth gives
  // 600 − 32 = 568 wide and 720 − 100 − 32 = 588 high.
  m.iw = m.w - 2 * m.t;
  m.ih = m.h - m.p - 2 * m.t;
  // Written so that a NaN leaves no inner space.
  if (!(m.p >= 0 && m.d > 0 && m.t > 0 && m.iw > 0 && m.ih > 0))
    return fail(fmt::format(msg("size {}×{}×{} with {} mm boards and a {} mm plinth leaves no inner space"), message_number_text(m.w),
                            message_number_text(m.h), message_number_text(m.d), message_number_text(m.t), message_number_text(m.p)));
  // Comes after the space check, so a NaN width is reported as leaving no inner space, while an
  // infinite width passes that check and is named here.
  VELK_TRY(check_cabinet_numbers(cab));
  // On legs the sides start at plinth height and are shorter by it: 720 high with a 100 mm plinth
  // gives sides of 620 from y = 100. Without legs they reach the floor.
  m.side_height = cab.legs ? m.h - m.p : m.h;
  m.side_base = cab.legs ? m.p : 0;

  if (cab.back) {
    m.back = VELK_TRY(find_material(project, *cab.back));
    m.bt = m.back->thickness;
    if (cab.back_groove) {
      const double o = cab.back_groove->offset, g = cab.back_groove->depth;
      // Unless a width is given, the groove is 1 mm wider than the back panel.
      const double gw = cab.back_groove->width.value_or(m.bt + 1);
      if (m.bt > gw)
        return fail(fmt::format(msg("back panel groove: {} mm is narrower than the {} mm back panel"), message_number_text(gw),
                                message_number_text(m.bt)));
      // The groove must end before the front edge, must not cut through the board, and must be
      // deeper than 1 mm, because the back panel stops 1 mm short of its bottom and would
      // otherwise not enter it.
      if (!(o >= 0 && m.d > o + gw && 1 < g && g < m.t))
        return fail(fmt::format(msg("back panel groove: offset {} mm and depth {} mm do not fit {} mm boards {} mm deep"),
                                message_number_text(o), message_number_text(g), message_number_text(m.t), message_number_text(m.d)));
      m.groove = BackGrooveCut{o, gw, g};
      // Partitions and shelves start in front of the groove: offset 16 and width 5 put them at z =
      // 21, which leaves 539 of a 560 mm depth. Without a groove they use the full depth.
      m.bz = o + gw;
    }
  }
  m.inner_depth = m.d - m.bz;

  if (cab.hangers) {
    // Only a grooved back is checked against the hanger depth; the groove offset is the space left
    // behind the panel.
    if (m.groove && m.groove->offset < hanger_depth)
      return fail(fmt::format(
          msg("hangers take {} mm behind the back panel: its groove must be at least that far from the back edge, not {} mm"),
          message_number_text(hanger_depth), message_number_text(m.groove->offset)));
    if (m.ih < hanger_height || m.iw < 2 * hanger_width)
      return fail(fmt::format(msg("hangers ({}×{} mm) do not fit inside {}×{} mm"), message_number_text(hanger_width),
                              message_number_text(hanger_height), message_number_text(m.iw), message_number_text(m.ih)));
  }
  m.rails = cab.rails;
  // An oven unit has its rails on edge even when upright rails are not asked for.
  m.rails_on_edge = cab.rails && (cab.upright_rails || cab.oven);
  return m;
}

// Places one part of this cabinet from a box relative to its position.
struct CabinetPush {
  const Cabinet& cab;
  std::vector<BuiltPart>& parts;
  Status operator()(PartBody body, const Point& origin, const Point& size, Kind kind = Kind::Body) const {
    return push_unit_part(parts, cab.id, cab.position, kind, std::move(body), origin, size);
  }
};

Status build_sides(const CabinetMeasures& m, const CabinetPush& push) {
  const double sh = m.side_height, y0 = m.side_base;
  struct Side { std::string_view name; double x; bool groove_from_zero_face; };
  // The sides are cut from opposite faces, so an 8 mm groove in a 16 mm board spans 0 to 8 on the
  // left side and 8 to 16 on the right.
  for (const Side& s : {Side{msg("Left side"), 0, true}, Side{msg("Right side"), m.w - m.t, false}}) {
    PartBody body = make_cabinet_panel(s.name, m.material, m.d, sh, Texture::Vertical, front_edge_of_side, m.edge);
    add_back_groove(body, m.groove, m.t, GrooveRun::AlongY, s.groove_from_zero_face);
    VELK_TRY(push(std::move(body), {s.x, y0, 0}, {m.t, sh, m.d}));
  }
  return {};
}

Status build_bottom(const Project& project, const Cabinet& cab, const CabinetMeasures& m, const CabinetPush& push) {
  // An oven unit makes its own parts in place of the bottom, and this is tested first, so an open
  // bottom has no effect on it.
  if (cab.oven) return build_oven_unit_parts(project, cab, m, push.parts);
  if (cab.open_bottom) {
    // The rail has to end below the top board's underside. With no plinth it reaches 128 + 96 =
    // 224, so a 230 mm unit with 16 mm boards, free up to 214, is refused.
    if (m.p + open_rail_lift + open_rail_height > m.h - m.t)
      return fail(fmt::format(msg("the open bottom's back rail ({} mm, {} mm up) does not fit a unit {} mm high"),
                              message_number_text(open_rail_height), message_number_text(open_rail_lift), message_number_text(m.h)));
    PartBody rail = make_cabinet_panel(msg("Bottom back rail"), m.material, m.iw, open_rail_height, Texture::Horizontal, {},
                                       std::nullopt);
    return push(std::move(rail), {m.t, m.p + open_rail_lift, m.bz}, {m.iw, open_rail_height, m.t});
  }
  PartBody bottom = make_cabinet_panel(msg("Bottom"), m.material, m.iw, m.d, Texture::Horizontal, front_edge_of_flat, m.edge);
  add_back_groove(bottom, m.groove, m.t, GrooveRun::AlongX, true);
  return push(std::move(bottom), {m.t, m.p, 0}, {m.iw, m.t, m.d});
}

Status build_top(const Cabinet& cab, const CabinetMeasures& m, const CabinetPush& push) {
  // Without rails the top is one full board, grooved from the face opposite to the one used for
  // the bottom.
  if (!m.rails) {
    PartBody top = make_cabinet_panel(msg("Top panel"), m.material, m.iw, m.d, Texture::Horizontal, front_edge_of_flat, m.edge);
    add_back_groove(top, m.groove, m.t, GrooveRun::AlongX, false);
    return push(std::move(top), {m.t, m.h - m.t, 0}, {m.iw, m.t, m.d});
  }
  const double r = *m.rails;
  if (m.rails_on_edge) {
    // The depth must hold two board thicknesses so that the front and back rails do not overlap,
    // and a rail must be lower than the inner height.
    if (!(r > 0 && m.d >= 2 * m.t && r < m.ih))
      return fail(fmt::format(msg("rails {} mm tall on edge do not fit a cabinet {} mm high inside"), message_number_text(r),
                              message_number_text(m.ih)));
    if (m.groove) return fail(msg("rails on edge take a back panel nailed on the back, not one in grooves"));
    if (!cab.drawers.empty()) return fail(msg("rails on edge leave no room for the top drawer: lay them flat"));
    // An oven unit gets only the back rail here.
    if (!cab.oven) {
      PartBody front = make_cabinet_panel(msg("Front rail"), m.material, m.iw, r, Texture::Horizontal, front_edge_of_flat, m.edge);
      VELK_TRY(push(std::move(front), {m.t, m.h - r, m.d - m.t}, {m.iw, r, m.t}));
    }
    PartBody back = make_cabinet_panel(msg("Back rail"), m.material, m.iw, r, Texture::Horizontal, {}, std::nullopt);
    return push(std::move(back), {m.t, m.h - r, 0}, {m.iw, r, m.t});
  }
  // Two flat rails must fit one behind the other: 300 mm rails need 600 mm and are refused at a
  // depth of 560.
  if (!(r > 0 && m.d >= 2 * r))
    return fail(fmt::format(msg("rails {} mm wide do not fit a cabinet {} mm deep"), message_number_text(r), message_number_text(m.d)));
  // The groove has to lie wholly within the back rail with wood left in front of it, so one ending
  // at 100 mm does not fit a 100 mm rail.
  if (m.groove && m.bz >= r)
    return fail(fmt::format(msg("back panel groove at {} mm does not fit the {} mm back rail"), message_number_text(m.bz), message_number_text(r)));
  PartBody front = make_cabinet_panel(msg("Front rail"), m.material, m.iw, r, Texture::Horizontal, front_edge_of_flat, m.edge);
  VELK_TRY(push(std::move(front), {m.t, m.h - m.t, m.d - r}, {m.iw, m.t, r}));
  PartBody back = make_cabinet_panel(msg("Back rail"), m.material, m.iw, r, Texture::Horizontal, {}, std::nullopt);
  add_back_groove(back, m.groove, m.t, GrooveRun::AlongX, false);
  return push(std::move(back), {m.t, m.h - m.t, 0}, {m.iw, m.t, r});
}

Status build_plinth(const Cabinet& cab, const CabinetMeasures& m, const CabinetPush& push) {
  // There is no plinth board when the plinth is 0 or the cabinet stands on legs. That is fine by
  // itself, but a back plinth asked for on top of it is an error.
  if (!(m.p > 0 && !cab.legs)) {
    if (cab.plinth_back) return fail(msg("a back plinth needs a plinth board (a plinth without legs)"));
    return {};
  }
  const double e = cab.plinth_recess;
  if (!(e >= 0 && m.d >= m.t + e))
    return fail(fmt::format(msg("a plinth recessed by {} mm does not fit a cabinet {} mm deep"), message_number_text(e), message_number_text(m.d)));
  PartBody plinth = make_cabinet_panel(msg("Plinth"), m.material, m.iw, m.p, Texture::Horizontal, {}, std::nullopt);
  VELK_TRY(push(std::move(plinth), {m.t, 0, m.d - m.t - e}, {m.iw, m.p, m.t}));
  if (!cab.plinth_back) return {};
  // The front board ends at depth − recess and the back one starts at 0, so both thicknesses and
  // the recess must fit: 530 + 32 = 562 is too much for 560.
  if (m.d < e + 2 * m.t)
    return fail(fmt::format(msg("a back plinth does not fit behind a front one recessed by {} mm"), message_number_text(e)));
  PartBody back = make_cabinet_panel(msg("Back plinth"), m.material, m.iw, m.p, Texture::Horizontal, {}, std::nullopt);
  return push(std::move(back), {m.t, 0, 0}, {m.iw, m.p, m.t});
}

Status build_partitions(const Cabinet& cab, CabinetMeasures& m, const CabinetPush& push) {
  std::vector<double> xs = cab.partitions;  // all finite by now, so the order is total
  std::ranges::sort(xs);
  // Start of the free space, moved past each partition as it is placed. In a 600 mm cabinet a
  // partition at 300 gives the sections 16 to 300 (284 wide) and 316 to 584 (268 wide).
  double s = m.t;
  for (double x : xs) {
    // The highest position allowed is width − 2 × thickness, which equals the inner width, so the
    // message can print that as the limit.
    if (!(x >= s && x + m.t <= m.w - m.t))
      return fail(fmt::format(msg("a partition at {} mm does not fit (free from {} to {} mm)"), message_number_text(x), message_number_text(s),
                              message_number_text(m.iw)));
    m.sections.push_back({s, x - s});
    PartBody body = make_cabinet_panel(msg("Partition"), m.material, m.inner_depth, m.ih, Texture::Vertical,
                                       front_edge_of_side, m.edge);
    VELK_TRY(push(std::move(body), {x, m.p + m.t, m.bz}, {m.t, m.ih, m.inner_depth}));
    s = x + m.t;
  }
  m.sections.push_back({s, m.w - m.t - s});
  // A partition touching a side or its neighbour passes the check above and leaves a section of
  // width 0, which is caught here.
  for (const Section& section : m.sections)
    if (!(section.width > 0))
      return fail(fmt::format(msg("the partitions leave a section {} mm wide"), message_number_text(section.width)));
  return {};
}

Status plan_drawers(const Cabinet& cab, CabinetMeasures& m) {
  m.drawers = VELK_TRY(check_drawers(cab, m.t, m.back ? m.bt : m.t, m.bz));
  if (!m.drawers.empty()) {
    const DrawerBox& last = m.drawers.back();
    // Measured from the upper face of the bottom board, as shelf heights are, so the two compare
    // directly. The gap above the last front counts as part of the zone.
    m.drawer_zone_top = last.front_y + last.front_height + cab.door_gap - m.p - m.t;
  }
  return {};
}

Status build_shelves(const Cabinet& cab, const CabinetMeasures& m, const CabinetPush& push) {
  // Rails on edge hang lower than a top board would. The space under them is 588 + 16 − 100 = 504
  // mm for 100 mm rails, against 588 otherwise.
  const double room = m.rails_on_edge ? m.ih + m.t - *m.rails : m.ih;
  for (const Shelf& shelf : cab.shelves) {
    if (shelf.section >= m.sections.size())
      return fail(fmt::format(msg("no section {} (there are {})"), shelf.section, m.sections.size()));
    const double y = shelf.height;
    // The shelf's own thickness must fit as well: with 588 mm of room and a 16 mm board, 572 is
    // the highest position.
    if (!(y >= 0 && room >= m.t + y))
      return fail(fmt::format(msg("a shelf at {} mm does not fit (inside is {} mm)"), message_number_text(y), message_number_text(room)));
    // A shelf exactly at the top of the zone is accepted, and shelves in other sections are not
    // limited by the drawers.
    if (shelf.section == cab.drawer_section && y < m.drawer_zone_top)
      return fail(fmt::format(msg("a shelf at {} mm falls into the drawer zone (up to {} mm)"), message_number_text(y),
                              message_number_text(m.drawer_zone_top)));
    const Section& section = m.sections[shelf.section];
    PartBody body = make_cabinet_panel(msg("Shelf"), m.material, section.width, m.inner_depth, Texture::Horizontal,
                                       front_edge_of_flat, m.edge);
    VELK_TRY(push(std::move(body), {section.start, m.p + m.t + y, m.bz}, {section.width, m.t, m.inner_depth}));
  }
  return {};
}

Status build_back(const CabinetMeasures& m, const CabinetPush& push) {
  if (!m.back) return {};
  if (!m.groove) {
    // Without a groove the back covers the whole rear above the plinth and lies behind the
    // carcass, at negative z.
    PartBody back = make_cabinet_panel(msg("Back panel"), *m.back, m.w, m.h - m.p, Texture::Default, {}, std::nullopt);
    return push(std::move(back), {0, m.p, -m.bt}, {m.w, m.h - m.p, m.bt}, Kind::Back);
  }
  // The back reaches 1 mm short of each groove's bottom.
  const double e = m.groove->depth - 1;
  // With a groove depth of 8 the panel enters each groove by 7, so an inner space of 568 × 588
  // takes a back of 582 × 602.
  const double a = m.iw + 2 * e, b = m.ih + 2 * e;
  PartBody back = make_cabinet_panel(msg("Back panel"), *m.back, a, b, Texture::Default, {}, std::nullopt);
  // The panel is centred in the groove's width: a 4 mm back in a 5 mm groove at offset 16 starts
  // at z = 16.5.
  return push(std::move(back), {m.t - e, m.p + m.t - e, m.groove->offset + (m.groove->width - m.bt) / 2}, {a, b, m.bt},
              Kind::Back);
}

}  // namespace

Result<CabinetMeasures> build_cabinet_carcass(const Project& project, const Cabinet& cab,
                                              std::vector<BuiltPart>& parts) {
  CabinetMeasures m = VELK_TRY(settle_measures(project, cab));
  const CabinetPush push{cab, parts};
  VELK_TRY(build_sides(m, push));
  VELK_TRY(build_bottom(project, cab, m, push));
  VELK_TRY(build_top(cab, m, push));
  VELK_TRY(build_plinth(cab, m, push));
  VELK_TRY(build_partitions(cab, m, push));
  // Appends no parts. The drawers travel in the returned measures, and the shelves below need the
  // height of the zone.
  VELK_TRY(plan_drawers(cab, m));
  VELK_TRY(build_shelves(cab, m, push));
  VELK_TRY(build_back(m, push));
  return m;
}

}  // namespace velk
