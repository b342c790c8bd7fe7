/*
 * Turns a cabinet's settings into a list of hardware items, each holding a furniture record with
 * its holes and box, and a world frame that places it. The push helpers append to one shared list,
 * and hardware_at_place calls them in a fixed order: legs first, because they need no board
 * thickness, and rotation last, so that it covers the whole list. Hinge places are worked out
 * apart from the hinge records, so positions can be had without building items.
 * build_cabinet_hardware either builds in place or builds the shape at the origin and then shifts
 * it.
 */
#include "core/parts/joints/cabinet_hardware.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/drawers.h"
#include "core/parts/joints/material_named.h"
#include "core/parts/part_makers.h"
#include "core/parts/units/cabinet.h"
#include "core/parts/units/handles.h"
#include "core/parts/units/hinges.h"
#include "core/geometry/frames.h"
#include "core/i18n/bazis_terms.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// An item of the cabinet with identity axes at `origin`; its holes and box in those axes.
HardwareItem item_at(const Cabinet& cab, std::string name, std::string_view kind_key, const Point& origin,
                     const Point& lo = {0, 0, 0}, const Point& hi = {0, 0, 0}) {
  HardwareItem item;
  item.furniture.id = cab.id;
  item.furniture.name = std::move(name);
  item.furniture.kind = lookup_bazis_term(kind_key);
  item.furniture.lo = lo;
  item.furniture.hi = hi;
  item.world.origin = origin;
  return item;
}

Point offset(const Point& p, double x, double y, double z) { return {p[0] + x, p[1] + y, p[2] + z}; }

void push_legs(const Cabinet& cab, std::vector<HardwareItem>& out) {
  // The negated comparison drops the legs for a zero or negative plinth, since the plinth is also
  // the leg's height.
  if (!cab.legs || !(cab.plinth > 0)) return;
  const double W = cab.width, D = cab.depth;
  // Legs stand 50 in from the edges, or a quarter of the size on a small cabinet, so that the two
  // rows cannot cross: a width of 120 gives 30 and 90.
  const double ix = std::min(W / 4, 50.0), iz = std::min(D / 4, 50.0);
  // Above a width of 1000 a middle row is added, making six legs; exactly 1000 still gets four.
  const std::vector<double> xs = W > 1000 ? std::vector{ix, W / 2, W - ix} : std::vector{ix, W - ix};
  const std::string name = translate(fmt::format(msg("Adjustable leg {} mm"), fixed_text(cab.plinth, 0)));
  for (double x : xs)
    for (double z : {iz, D - iz})
      out.push_back(item_at(cab, name, "library.leg", offset(cab.position, x, 0, z), {-30, 0, -30},
                            {30, cab.plinth, 30}));
}

// Bottom edge of the door region: above the plinth and the drawer fronts.
double door_region_bottom(const Cabinet& cab) {
  // Each drawer front brings its own gap. With plinth 100, gap 2 and no drawers the result is 102;
  // with plinth 0 and one front of 716 it is 2 + 716 + 2 = 720.
  double v = cab.plinth + cab.door_gap;
  for (double f : cab.drawers) v += f + cab.door_gap;
  return v;
}

// Each unit's origin is the corner where the side's inner face, the underside of the top board and
// the cabinet's front meet, so its holes and box run down and back from there in negative Y and Z.
void push_lift_units(const Cabinet& cab, double t, std::vector<HardwareItem>& out) {
  const double W = cab.width, H = cab.height, D = cab.depth;
  struct Unit {
    double d, x;
    std::string_view name;
    Point lo, hi;
  };
  for (const Unit& u : {Unit{1, t, msg("Lift Blum HK-S, left"), {0, -150, -170}, {22, 0, 0}},
                        Unit{-1, W - t, msg("Lift Blum HK-S, right"), {-22, -150, -170}, {0, 0, 0}}}) {
    HardwareItem item =
        item_at(cab, translate(u.name), "library.lift", offset(cab.position, u.x, H - t, D), u.lo, u.hi);
    // The sign d mirrors the unit: side holes go along -d, outward into the carcass side, and the
    // two front holes move to 12.5 * d, towards the middle of the cabinet, and point forward along
    // +Z.
    const double d = u.d;
    item.furniture.holes = {
        {{0, -21, -125}, {-d, 0, 0}, 3, 3},     {{0, -21, -53}, {-d, 0, 0}, 3, 3},
        {{0, -90, -35.5}, {-d, 0, 0}, 3, 3},    {{0, -58, -101}, {-d, 0, 0}, 5, 5},
        {{0, -58, -37}, {-d, 0, 0}, 5, 5},      {{12.5 * d, -62, 0}, {0, 0, 1}, 3, 3},
        {{12.5 * d, -94, 0}, {0, 0, 1}, 3, 3},
    };
    out.push_back(std::move(item));
  }
}

// These items carry a box but no holes. The left box extends to +X and the right one to -X, so
// both lie inside the carcass.
void push_gas_lifts(const Cabinet& cab, double t, std::vector<HardwareItem>& out) {
  const double W = cab.width, H = cab.height, D = cab.depth;
  const std::string name = translate(msg("Gas lift"));
  out.push_back(item_at(cab, name, "library.gaslift", offset(cab.position, t, H - t, D), {0, -250, -60}, {22, 0, 0}));
  out.push_back(
      item_at(cab, name, "library.gaslift", offset(cab.position, W - t, H - t, D), {-22, -250, -60}, {0, 0, 0}));
}

void push_door_hardware(const Project& project, const Cabinet& cab, double t, double td,
                        std::vector<HardwareItem>& out) {
  if (cab.doors != 1 && cab.doors != 2) return;
  // The hinge's frame is where it lies: it becomes the item's world, the record keeps identity axes.
  auto push_hinge = [&](Furniture hinge) {
    HardwareItem item{.furniture = std::move(hinge)};
    item.world = item.furniture.frame;
    item.furniture.frame = Frame{};
    item.furniture.id = cab.id;
    out.push_back(std::move(item));
  };
  // With a lift the doors act as one flap hinged at the top, so side hinges and top hinges exclude
  // each other.
  if (!cab.lift) {
    for (const SideHingePlace& h : side_hinge_places(project, cab, t, td))
      push_hinge(make_side_hinge(h.edge_x, h.d, h.y, h.z, h.plate_x, h.front_z));
    return;
  }
  for (const TopHingePlace& h : top_hinge_places(cab, t)) push_hinge(make_top_hinge(h.x, h.y, h.z, h.top_y, h.front_z));
  // A lift other than BlumHkS is added only when the flap has height left. For height 720, gap 2
  // and a region bottom of 720, 718 > 720 fails and no gas lifts come.
  if (*cab.lift == Lift::BlumHkS) push_lift_units(cab, t, out);
  else if (cab.height - cab.door_gap > door_region_bottom(cab)) push_gas_lifts(cab, t, out);
}

// One wall of a drawer section: its X and the drilling direction along X.
struct RunnerSide {
  double x, d;
};

Hole side_hole(const RunnerSide& s, double y, double z, double diameter, double depth) {
  return {{s.x, y, z}, {s.d, 0, 0}, diameter, depth};
}

void push_runners(const Project& project, const Cabinet& cab, double t, std::vector<HardwareItem>& out) {
  const auto [boxes, b] = cabinet_drawer_boxes(project.materials, cab, t);
  const double D = cab.depth;
  for (const DrawerBox& box : boxes) {
    // The directions point away from the section, so the holes go into the walls on either side of
    // it: -1 at the left wall, +1 at the right.
    const RunnerSide left{box.section_x, -1}, right{box.section_end, 1};
    switch (cab.runners) {
      // Ball runners give one item per side, so two for each box, while the other two kinds put
      // both sides into one item.
      case Runners::Ball: {
        const std::string name =
            translate(fmt::format(msg("Ball-bearing runner {} mm (half a pair)"), fixed_text(box.box_depth, 0)));
        for (const RunnerSide& s : {left, right}) {
          HardwareItem item = item_at(cab, name, "library.drawer", cab.position);
          const double y = box.box_y - b + 10;
          // The rear hole lies 261 behind the front, or 20 short of the box's depth when the box
          // is shorter: a box of 550 uses 261, one of 270 uses 250.
          item.furniture.holes = {side_hole(s, y, D - 37, 4, 12),
                                  side_hole(s, y, D - std::min(box.box_depth - 20, 261.0), 4, 12)};
          out.push_back(std::move(item));
        }
        break;
      }
      case Runners::BlumTandem550h: {
        // The nominal length is 10 more than the box depth, and it picks the rear hole: 450 drills
        // 165 behind the front, 500 already 284.
        const double length = box.box_depth + 10;
        HardwareItem item = item_at(
            cab, translate(fmt::format(msg("Blum TANDEM 550H runners NL {} mm (pair)"), fixed_text(length, 0))),
            "library.drawer", cab.position);
        const double r = length < 500 ? 165 : 284;
        for (const RunnerSide& s : {left, right})
          for (double z : {D - 37, D - r}) item.furniture.holes.push_back(side_hole(s, box.runner_y + 39, z, 3, 3));
        out.push_back(std::move(item));
        break;
      }
      case Runners::HettichAtira: {
        const double hs = box.side_height, y0 = box.runner_y;
        HardwareItem item = item_at(cab,
                                    translate(fmt::format(msg("Hettich InnoTech Atira drawer {}×{} mm (set)"),
                                                          fixed_text(hs, 0), fixed_text(470, 0))),
                                    "library.drawer", cab.position);
        // A reference into the item, so every hole must be added before the item is moved into the
        // list.
        auto& holes = item.furniture.holes;
        // Holes are filled in a fixed order of side walls, front, bottom and rear. With a side
        // height above 70 that makes 8 + 6 + 6 + 4 = 24; otherwise the front has only 4 and the
        // total is 22.
        for (const RunnerSide& s : {left, right})
          for (double z : {D - 37, D - 69, D - 261, D - 293}) holes.push_back(side_hole(s, y0 + 42, z, 3, 3));
        auto fixing = [&](double x, double y, double z, const Point& dir) { holes.push_back({{x, y, z}, dir, 3, 3}); };
        for (double x : {box.section_x + 23, box.section_end - 23}) {
          fixing(x, y0 + 46.5, D, {0, 0, 1});
          fixing(x, y0 + 78.5, D, {0, 0, 1});
          if (hs > 70) fixing(x, y0 + hs + 30.5, D, {0, 0, 1});
        }
        for (double x : {box.section_x + 48.3, box.section_end - 48.3})
          for (double z : {D - 68.4, D - 232.5, D - 411.5}) fixing(x, y0 + 16.5, z, {0, 1, 0});
        // The heights of the two rear screws depend on the same limit of 70 as the extra front
        // screw.
        const auto [p, q] = hs > 70 ? std::pair{42.5, 86.5} : std::pair{42.6, 80.6};
        for (double x : {box.section_x + 53, box.section_end - 53}) {
          fixing(x, y0 + p, D - 480, {0, 0, 1});
          fixing(x, y0 + q, D - 480, {0, 0, 1});
        }
        out.push_back(std::move(item));
        break;
      }
    }
  }
}

void push_hangers(const Cabinet& cab, double t, std::vector<HardwareItem>& out) {
  if (!cab.hangers) return;
  const std::string name = translate(msg("Hanger LIBRA H1"));
  struct Side {
    double d, x;
    Point lo, hi;
  };
  // Origins lie at the sides' inner faces, under the top board and at the back edge. For width
  // 600, height 720 and board 16 the right one is at X 584, Y 704, with its box and holes mirrored
  // to -X.
  for (const Side& s : {Side{1, t, {0, -100, 0}, {37, 0, 22.5}}, Side{-1, cab.width - t, {-37, -100, 0}, {0, 0, 22.5}}}) {
    HardwareItem item =
        item_at(cab, name, "library.hanger", offset(cab.position, s.x, cab.height - t, 0), s.lo, s.hi);
    item.furniture.holes = {{{0, -21, 19}, {-s.d, 0, 0}, 3, 3},
                            {{0, -98, 19}, {-s.d, 0, 0}, 3, 3},
                            {{17 * s.d, 0, 7.5}, {0, 1, 0}, 3, 3}};
    out.push_back(std::move(item));
  }
}

}  // namespace

// The limits are inclusive: 900 gives 2 and 900.5 gives 3. The result is at least 2, which
// hinge_offsets relies on for its division.
int hinge_count(double span) {
  if (span <= 900) return 2;
  if (span <= 1600) return 3;
  if (span <= 2000) return 4;
  return 5;
}

std::vector<double> hinge_offsets(double span) {
  const int count = hinge_count(span);
  const double e = std::min(span / 4, 100.0);
  std::vector<double> out;
  // The first and last offsets land e from either end. A span of 1600 has three hinges and e =
  // 100, giving 100, 800 and 1500.
  for (int j = 0; j < count; ++j) out.push_back(e + j * (span - 2 * e) / (count - 1));
  return out;
}

std::vector<SideHingePlace> side_hinge_places(const Project& project, const Cabinet& cab, double t, double td) {
  std::vector<SideHingePlace> out;
  const int n = static_cast<int>(cab.doors);
  if ((n != 1 && n != 2) || cab.lift) return out;
  const double g = cab.door_gap, v = door_region_bottom(cab);
  const auto [L, R] = blind_door_span(cab, back_thickness(project, cab) + td);
  // A gap lies outside each door and between two doors. With a span of 0 to 600, gap 2 and two
  // doors, each is (600 - 6) / 2 = 297 wide, and they start at 2 and 301.
  const double dw = (R - L - (n + 1) * g) / n;
  const double dh = cab.height - v - g;
  // Without positive room in both directions there is no door to hinge, so the list stays empty.
  if (!(dw > 0) || !(dh > 0)) return out;

  // (door left edge, hinged on its left edge)
  std::vector<std::pair<double, bool>> doors;
  // Two doors are hinged on their outer edges whatever door_hinges says.
  if (n == 2) doors = {{L + g, true}, {L + g + dw + g, false}};
  else if (cab.door_hinges != HingeSide::None) {
    // A blind overrides the left or right setting and puts the hinges on the far side from it.
    // HingeSide::None is tested first, so it gives no hinges even with a blind.
    const bool left = cab.blind ? cab.blind->side == End::Right : cab.door_hinges == HingeSide::Left;
    doors = {{L + g, left}};
  }
  const Point& P = cab.position;
  for (const auto& [x0, left] : doors)
    for (double y : hinge_offsets(dh)) {
      SideHingePlace h{.y = P[1] + v + y, .z = P[2] + cab.depth, .front_z = P[2] + cab.depth};
      if (left) {
        h.edge_x = P[0] + x0;
        h.plate_x = P[0] + t;
        h.d = 1;
      } else {
        h.edge_x = P[0] + x0 + dw;
        h.plate_x = P[0] + R - t;
        h.d = -1;
      }
      out.push_back(h);
    }
  return out;
}

std::vector<TopHingePlace> top_hinge_places(const Cabinet& cab, double t) {
  std::vector<TopHingePlace> out;
  if ((cab.doors != 1 && cab.doors != 2) || !cab.lift) return out;
  // The flap is one leaf across the width less a gap on either side, even when doors is 2. A width
  // of 600 with gap 2 gives 596, so the hinges stand at X 102 and 498.
  const double g = cab.door_gap, s = cab.width - 2 * g;
  if (!(s > 0)) return out;
  const Point& P = cab.position;
  for (double x : hinge_offsets(s))
    out.push_back({.x = P[0] + g + x,
                   .y = P[1] + cab.height - g,
                   .z = P[2] + cab.depth,
                   .top_y = P[1] + cab.height - t,
                   .front_z = P[2] + cab.depth});
  return out;
}

namespace {

std::vector<HardwareItem> hardware_at_place(const Project& project, const Cabinet& cab) {
  std::vector<HardwareItem> out;
  push_legs(cab, out);
  const Material* material = material_named(project, cab.material);
  // Without a known carcass material there is no board thickness to place the rest by, so only the
  // legs are returned, still rotated.
  if (!material) return rotate_cabinet_hardware(std::move(out), cab);
  const double t = material->thickness;
  // An unset or unknown door material falls back to the carcass thickness, so the hinges still
  // come.
  const Material* door = cab.door_material ? material_named(project, *cab.door_material) : nullptr;
  const double td = door ? door->thickness : t;
  push_door_hardware(project, cab, t, td, out);
  push_runners(project, cab, t, out);
  // A handle layout that does not fit is reported by the fronts builder; here it only drops the handles.
  if (auto handles = build_handles(project, cab, t))
    out.insert(out.end(), std::make_move_iterator(handles->begin()), std::make_move_iterator(handles->end()));
  push_hangers(cab, t, out);
  return rotate_cabinet_hardware(std::move(out), cab);
}

}  // namespace

std::vector<HardwareItem> shape_hardware(const Project& project, const Cabinet& shape) {
  return hardware_at_place(project, shape);
}

// The position is added to what is there, so the items must have been built at the origin and be
// placed only once. The id is overwritten because the shape's items may serve several cabinets.
void place_cabinet_hardware(std::span<HardwareItem> items, const Cabinet& cab) {
  for (HardwareItem& item : items) {
    item.furniture.id = cab.id;
    for (int k = 0; k < 3; ++k) item.world.origin[k] += cab.position[k];
  }
}

std::vector<HardwareItem> build_cabinet_hardware(const Project& project, const Cabinet& cab) {
  // A cabinet not built at the origin already has its own id, position and rotation applied by
  // hardware_at_place, so it must not go through placing again.
  if (!builds_at_origin(cab)) return hardware_at_place(project, cab);
  std::vector<HardwareItem> items = hardware_at_place(project, shape_of(cab));
  place_cabinet_hardware(items, cab);
  return items;
}

std::vector<HardwareItem> rotate_cabinet_hardware(std::vector<HardwareItem> items, const Cabinet& cab) {
  if (cab.rotation == 0) return items;
  // Only the world frame turns; the record's box and holes are in the item's own axes and stay as
  // they are.
  for (HardwareItem& item : items) item.world = rotate_frame(item.world, 1, cab.rotation, cab.position);
  return items;
}

}  // namespace velk
