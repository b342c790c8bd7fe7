/*
 * Works out where a cabinet's handles go and turns each one into a hardware item with drill holes
 * and a bounding box. build_handles collects positions for the drawer fronts first and the doors
 * after them, then passes each to make_handle_items. A position carries the handle's centre, its
 * direction and the rectangle of its front, which is what the fit check uses. Coordinates are
 * relative to the cabinet until the item's world origin is set.
 */
#include "core/parts/units/handles.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/drawers.h"
#include "core/parts/part_makers.h"
#include "core/i18n/bazis_terms.h"
#include "core/i18n/translate.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

constexpr double edge_margin = 5;  // least distance of a handle hole from its front's edges
constexpr double hole_diameter = 4;

struct HandleSize {
  double length, width, projection;
};

// The grip reaches 25 mm past each hole: 128 between centres gives a length of 178.
HandleSize handle_size(double centres) {
  if (centres > 0) return {centres + 50, 12, 32};
  return {16, 16, 20};  // a knob
}

// A name given by the user is used as it is; only the generated names go through translate.
std::string handle_name(const Handle& handle) {
  if (handle.name) return *handle.name;
  if (handle.centres > 0) return translate(fmt::format(msg("Handle {} mm"), fixed_text(handle.centres, 0)));
  return translate(msg("Knob"));
}

void drawer_positions(const std::vector<DrawerBox>& boxes, const Handle& handle, std::vector<HandlePosition>& out) {
  for (const DrawerBox& b : boxes) {
    const double fx = b.front_x, fy = b.front_y, fw = b.front_width, fh = b.front_height;
    const double y = fy + fh / 2;
    std::vector<double> xs;
    // With drawer_x set, each front gets two handles at that distance from its left and right
    // edges; otherwise it gets one in the middle.
    if (handle.drawer_x) xs = {fx + *handle.drawer_x, fx + fw - *handle.drawer_x};
    else xs = {fx + fw / 2};
    for (double x : xs) out.push_back({x, y, false, fx, fy, fx + fw, fy + fh});
  }
}

// A single door is hinged on the right without a blind when its hinges say so, and with a blind
// on the left unless it has no hinges.
bool single_door_hinged_right(const Cabinet& cab) {
  if (!cab.blind) return cab.door_hinges == HingeSide::Right;
  return cab.blind->side == End::Left && cab.door_hinges != HingeSide::None;
}

// v is the height at which the doors start, above the plinth and any drawers.
void door_positions(const Project& project, const Cabinet& cab, const Handle& handle, double front_thickness,
                    double v, std::vector<HandlePosition>& out) {
  const double g = cab.door_gap, H = cab.height, W = cab.width;
  // A single lift front gets one horizontal handle, centred across the cabinet's width and dy
  // above the front's lower edge.
  if (cab.lift && cab.doors == 1) {
    out.push_back({W / 2, v + handle.dy, false, g, v, W - g, H - g});
    return;
  }
  if (cab.doors != 1 && cab.doors != 2) return;
  const double n = cab.doors;
  const auto [L, R] = blind_door_span(cab, back_thickness(project, cab) + front_thickness);
  // There is a gap before, between and after the doors. A span of 0 to 800 with two doors and gap
  // 2 gives (800 - 6) / 2 = 397, so the doors cover 2 to 399 and 401 to 798.
  const double dw = (R - L - (n + 1) * g) / n;
  const double xL = L + g;
  const double hd = H - v - g;

  // free_edge is the door edge away from the hinges, and sign points from it into the door, so dx
  // is measured inwards on either hand.
  struct Group {
    double free_edge, sign, door_left;
  };
  std::vector<Group> groups;
  if (cab.doors == 2) groups = {{xL + dw, -1, xL}, {xL + dw + g, +1, xL + dw + g}};
  else if (single_door_hinged_right(cab)) groups = {{xL, +1, xL}};
  else groups = {{xL + dw, -1, xL}};

  // Without an explicit place, a cabinet with hangers gets its handles at the bottom of the door,
  // others at the top. dy is measured from that edge to the handle's centre and is ignored for the
  // middle.
  const HandlePlace place = handle.place.value_or(cab.hangers ? HandlePlace::Bottom : HandlePlace::Top);
  double y = v + handle.dy;
  if (place == HandlePlace::Top) y = v + hd - handle.dy;
  if (place == HandlePlace::Middle) y = v + hd / 2;
  for (const Group& gr : groups)
    out.push_back({gr.free_edge + gr.sign * handle.dx, y, true, gr.door_left, v, gr.door_left + dw, v + hd});
}

}  // namespace

Result<HardwareItem> make_handle_items(const HandlePosition& at, const Handle& handle, const HandleContext& context) {
  const double c = handle.centres;
  const double ox = at.vertical ? 0 : 1, oy = at.vertical ? 1 : 0;
  // The two screw points lie half the centre distance either side of the middle: 128 at x 400
  // gives 336 and 464. For a knob the distance is 0 and both points coincide.
  const Pair ends[2] = {{at.x - ox * c / 2, at.y - oy * c / 2}, {at.x + ox * c / 2, at.y + oy * c / 2}};
  for (const Pair& e : ends) {
    // Written so that a NaN never fits.
    const bool inside = at.x0 + edge_margin <= e[0] && e[0] <= at.x1 - edge_margin && at.y0 + edge_margin <= e[1] &&
                        e[1] <= at.y1 - edge_margin;
    // The margin applies to the hole centres, not to the grip, which may reach closer to the edge.
    if (!inside)
      return fail(fmt::format(msg("a {} mm handle at ({}, {}) does not fit its {}×{} mm front"), fixed_text(c, 0),
                              fixed_text(at.x, 0), fixed_text(at.y, 0), fixed_text(at.x1 - at.x0, 0),
                              fixed_text(at.y1 - at.y0, 0)));
  }
  // The front lies against the carcass, so its outer face is at the depth plus its own thickness.
  // The holes start there and run back through the full thickness.
  const double E = context.front_thickness, face = context.depth + E;
  HardwareItem item;
  Furniture& f = item.furniture;
  f.id = context.cabinet;
  f.name = context.name;
  f.kind = lookup_bazis_term("library.handle");
  for (const Pair& e : ends) f.holes.push_back(Hole{{e[0], e[1], face}, {0, 0, -1}, hole_diameter, E});
  // A knob has one screw, so the duplicate hole is dropped. Exact comparison works because both
  // points come from adding or subtracting zero.
  if (ends[0] == ends[1]) f.holes.pop_back();
  const HandleSize size = handle_size(c);
  const double a = at.vertical ? size.width : size.length, b = at.vertical ? size.length : size.width;
  f.lo = {at.x - a / 2, at.y - b / 2, face};
  f.hi = {at.x + a / 2, at.y + b / 2, face + size.projection};
  item.world.origin = context.position;
  return item;
}

Result<std::vector<HardwareItem>> build_handles(const Project& project, const Cabinet& cab, double t) {
  // No handle is a normal case and gives an empty list, not an error.
  if (!cab.handle) return std::vector<HardwareItem>{};
  const Handle& handle = *cab.handle;
  // Fronts are as thick as the carcass board unless the cabinet names a door material of its own.
  double front_thickness = t;
  if (cab.door_material) front_thickness = VELK_TRY(find_material(project, *cab.door_material)).thickness;

  std::vector<HandlePosition> positions;
  drawer_positions(cabinet_drawer_boxes(project.materials, cab, t).first, handle, positions);
  double v = cab.plinth + cab.door_gap;
  // Each drawer front moves the doors up by its height and one gap: plinth 100, gap 2 and drawers
  // of 150 and 200 give 102, 254 and then 456.
  for (double f : cab.drawers) v += f + cab.door_gap;
  door_positions(project, cab, handle, front_thickness, v, positions);

  const HandleContext context{.cabinet = cab.id,
                              .name = handle_name(handle),
                              .position = cab.position,
                              .depth = cab.depth,
                              .front_thickness = front_thickness};
  std::vector<HardwareItem> items;
  items.reserve(positions.size());
  // The first handle that does not fit fails the whole cabinet; the items made before it are
  // discarded.
  for (const HandlePosition& at : positions) items.push_back(VELK_TRY(make_handle_items(at, handle, context)));
  return items;
}

}  // namespace velk
