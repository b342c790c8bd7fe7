/*
 * Turns the input facts and the previous frame's state into a paint list, a pick or a command, and
 * the state for the next frame. front_view_frame copies the old state into the result and reads
 * the pointer against it; the helpers share both through FrameWork. The offsets of a running move
 * or guide drag are computed before parts and guides are painted, and painting the parts fills the
 * hit and hover lists that selection reads. Guide tool, opening tool, panel handles, ruler and
 * selection are then tried in that order. A drag stays in the state until dragging is no longer
 * reported, and its command is made then.
 */
#include "view/front_view.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/args.h"
#include "core/parts/opening.h"
#include "core/parts/panel_measures.h"
#include "core/parts/part_label.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

constexpr PaintColour backdrop{34, 40, 47};
constexpr PaintColour selected_fill{255, 170, 70}, body_fill{236, 220, 190}, back_fill{225, 225, 225};
constexpr PaintColour front_fill{170, 200, 230, 150}, part_outline{60, 60, 60};
constexpr PaintColour size_label{221, 226, 234}, guide_colour{61, 200, 230}, hint_colour{160, 70, 0};
constexpr PaintColour band_colour{90, 150, 230}, band_fill{90, 150, 230, 30};
constexpr PaintColour orange_line{220, 110, 0}, error_colour{200, 40, 40};
constexpr PaintColour handle_preview{255, 170, 68, 60}, opening_preview{255, 170, 71, 90};
// Screen points, so handles keep their size at every zoom. A press grabs a handle up to 4.5 + 4 =
// 8.5 points from its centre on each axis.
constexpr float handle_half = 4.5f, handle_grab_margin = 4;

// Binary search: the list must be in ascending order, which is why the frame works on sorted
// copies of the index lists.
bool in_sorted(std::span<const std::size_t> sorted, std::size_t i) { return std::ranges::binary_search(sorted, i); }

std::vector<std::size_t> sorted_copy(std::span<const std::size_t> v) {
  std::vector<std::size_t> s(v.begin(), v.end());
  std::ranges::sort(s);
  return s;
}

// Edges count as inside, so a point on the common edge of two parts hits both.
bool rect_contains(const FrontHit& hit, ScreenPoint p) {
  return p.x >= hit.min.x && p.x <= hit.max.x && p.y >= hit.min.y && p.y <= hit.max.y;
}

// Selection wins over the kind. Kinds other than Body and Back, doors among them, share the front
// colour.
PaintColour part_fill(Kind kind, bool selected) {
  if (selected) return selected_fill;
  switch (kind) {
    case Kind::Body: return body_fill;
    case Kind::Back: return back_fill;
    default: return front_fill;
  }
}

std::string axis_letter(std::uint64_t axis) { return axis == 0 ? "X" : "Y"; }

// Everything one frame shares.
struct FrameWork {
  // References to the caller's input and the frame being built; both must outlive this object.
  const FrontViewInput& in;
  FrontViewFrame& out;
  ViewResponse r;
  // Not fitted until front_view_frame assigns the projection, so helpers that convert coordinates
  // run after that.
  FrontProjection p;
  std::vector<FrontRect> rects;
  std::vector<std::size_t> selected;      // sorted
  std::vector<std::size_t> object_parts;  // sorted
  std::array<double, 2> move_offset{};    // snapped

  ScreenPoint corner(double dx, double dy) const { return {in.area.x + float(dx), in.area.y + float(dy)}; }
  // Reads the latest pointer position without a check; call it only while the pointer is hovering.
  ScreenPoint pointer_plus(float d) const { return {r.latest->x + d, r.latest->y + d}; }
  void text(ScreenPoint at, std::string s, float size, PaintColour colour, TextAnchor anchor = TextAnchor::TopLeft) {
    out.paint.push_back(PaintText{at, std::move(s), size, colour, anchor, std::nullopt});
  }
  // Replaces a command set earlier in the same frame, as there is room for one.
  void command(std::string name, json::Object params) { out.command = ViewCommand{std::move(name), json::Value(std::move(params))}; }
};

// Measures the whole travel from the press to the latest position instead of adding up steps, so
// snapping errors cannot pile up. Without a press or a position the travel of the previous frame
// stays in force.
void update_move_offset(FrameWork& w) {
  FrontMoveDrag& move = w.out.state.move;
  if (!move.active) return;
  if (w.r.latest && w.r.press) {
    const double dx = (w.r.latest->x - w.r.press->x) / w.p.scale;
    // Negated because screen y grows downwards and model y upwards. At one point per millimetre,
    // 30 right and 30 up gives (30, 30), and the tie rule leaves (30, 0).
    const double dy = -(w.r.latest->y - w.r.press->y) / w.p.scale;
    // One axis at a time; a tie goes to X.
    move.dx = std::abs(dx) >= std::abs(dy) ? dx : 0;
    move.dy = std::abs(dx) >= std::abs(dy) ? 0 : dy;
  }
  // With no object parts the offset stays zero, so nothing shifts and no move is sent at the end.
  if (w.object_parts.empty()) return;
  // The common box of all moved parts, so that the object snaps as one body by its outer edges.
  std::array<double, 2> lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (std::size_t i : w.object_parts) {
    if (i >= w.in.parts.size()) continue;
    const BuiltPart& part = w.in.parts[i];
    for (std::size_t a = 0; a < 2; ++a) {
      lo[a] = std::min(lo[a], part.box_origin[a]);
      hi[a] = std::max(hi[a], part.box_origin[a] + part.box_size[a]);
    }
  }
  // An axis without travel is not snapped at all; otherwise a nearby edge could pull the object
  // sideways during a move along the other axis.
  if (move.dx != 0)
    w.move_offset[0] = snap_coordinate(w.in.parts, w.in.guides, 0, move.dx, lo, hi, w.object_parts, w.p.scale);
  if (move.dy != 0)
    w.move_offset[1] = snap_coordinate(w.in.parts, w.in.guides, 1, move.dy, lo, hi, w.object_parts, w.p.scale);
}

// Paints the rectangles in the order given and records a hit for each, so later hits lie on top.
// Moved parts are recorded where they are drawn, not where they are stored.
void paint_parts(FrameWork& w) {
  const bool moving = w.out.state.move.active;
  for (const FrontRect& rect : w.rects) {
    double x = rect.x, y = rect.y;
    if (moving && in_sorted(w.object_parts, rect.part)) {
      x += w.move_offset[0];
      y += w.move_offset[1];
    }
    const ScreenPoint a = w.p.to_screen(x, y), b = w.p.to_screen(x + rect.w, y + rect.h);
    // Corners are sorted because the y axis flips: the model's lower corner has the larger screen
    // y.
    FrontHit hit{rect.part, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    w.out.hits.push_back(hit);
    w.out.paint.push_back(PaintRect{hit.min, hit.max, part_fill(rect.kind, in_sorted(w.selected, rect.part)), part_outline, 1, 0});
    if (w.r.hovered && rect_contains(hit, *w.r.latest)) {
      // Erasing before inserting at the front keeps each part in the list once, at the place of
      // its topmost rectangle. Drawing 0, 1, 2 under the pointer ends as 2, 1, 0.
      std::erase(w.out.hover, rect.part);
      w.out.hover.insert(w.out.hover.begin(), rect.part);
    }
  }
}

void paint_cabinet_sizes(FrameWork& w) {
  for (const CabinetOutline& c : w.in.cabinets) {
    const ScreenPoint bottom = w.p.to_screen(c.x + c.width / 2, c.y);
    // The width goes 14 points below the middle of the bottom edge, the height 16 points left of
    // the middle of the left edge.
    w.text({bottom.x, bottom.y + 14}, message_number_text(c.width), 13, size_label, TextAnchor::Centre);
    const ScreenPoint side = w.p.to_screen(c.x, c.y + c.height / 2);
    w.text({side.x - 16, side.y}, message_number_text(c.height), 13, size_label, TextAnchor::Centre);
  }
}

void paint_guides(FrameWork& w) {
  const ViewRect& a = w.in.area;
  const FrontGuideDrag& drag = w.out.state.guide;
  for (std::size_t i = 0; i < w.in.guides.size(); ++i) {
    const ViewGuide& g = w.in.guides[i];
    // A guide being dragged is drawn at its live position; the input still holds the old one until
    // the command has been carried out.
    const double at = drag.active && drag.index == i ? drag.at : g.at;
    // The same value goes in for both coordinates, as the guide's axis decides which half of the
    // result is used.
    const ScreenPoint s = w.p.to_screen(at, at);
    if (g.axis == 0) w.out.paint.push_back(PaintLine{{s.x, a.y}, {s.x, a.y + a.h}, guide_colour, 1, 6, 4});
    else if (g.axis == 1) w.out.paint.push_back(PaintLine{{a.x, s.y}, {a.x + a.w, s.y}, guide_colour, 1, 6, 4});
  }
}

// The live position of a dragged guide, before the guides are drawn.
void update_guide_drag(FrameWork& w) {
  FrontGuideDrag& drag = w.out.state.guide;
  if (!drag.active) return;
  // The guide list can change between frames, so the stored index is checked before it is used.
  // Turning the tool off also abandons the drag.
  if (!w.in.guide_tool || drag.index >= w.in.guides.size()) {
    drag = {};
    return;
  }
  const ViewGuide& g = w.in.guides[drag.index];
  // Without a pointer position the guide goes back to its stored place, so a drag that ends like
  // this changes nothing.
  if (!w.r.latest) {
    drag.at = g.at;
    return;
  }
  const int axis = static_cast<int>(g.axis);
  const double v = axis == 0 ? w.p.model_x(w.r.latest->x) : w.p.model_y(w.r.latest->y);
  drag.at = snap_guide_position(w.rects, w.in.guides, axis, v, drag.index, w.p.scale);
}

// Dragging an existing guide comes before placing a new one: while a drag is active, the function
// returns before the preview and the click are looked at.
void guide_tool(FrameWork& w) {
  FrontGuideDrag& drag = w.out.state.guide;
  if (!drag.active && w.in.own_project && w.r.drag_started && w.r.press) {
    if (auto index = guide_under_pointer(w.in.guides, w.p, *w.r.press)) {
      // The regular update ran earlier in this frame, before the drag existed, so it is repeated
      // here to give the label a live position.
      drag = {true, *index, w.in.guides[*index].at};
      update_guide_drag(w);
    }
  }
  if (drag.active) {
    const ViewGuide& g = w.in.guides[drag.index];
    w.text(w.corner(8, 8), fmt::format("{} {}", axis_letter(g.axis), format_length(drag.at)), 14, guide_colour);
    if (w.r.dragged) return;
    // Copied because the state is cleared before the command is built from it.
    const FrontGuideDrag done = drag;
    drag = {};
    // A guide dropped exactly where it was sends no command.
    if (done.at != g.at) {
      json::Object params;
      params.insert("index", json::Value(std::uint64_t{done.index}));
      params.insert("at", length_value(done.at));
      w.command("guide.set", std::move(params));
    }
    return;
  }
  if (!w.r.hovered) return;
  // Shift switches from a vertical guide, at an X value, to a horizontal one, at a Y value.
  const int axis = w.r.shift ? 1 : 0;
  const double v = axis == 0 ? w.p.model_x(w.r.latest->x) : w.p.model_y(w.r.latest->y);
  const double at = snap_guide_position(w.rects, w.in.guides, axis, v, std::nullopt, w.p.scale);
  const ScreenPoint s = w.p.to_screen(at, at);
  const ViewRect& a = w.in.area;
  if (axis == 0) w.out.paint.push_back(PaintLine{{s.x, a.y}, {s.x, a.y + a.h}, guide_colour, 1.5f});
  else w.out.paint.push_back(PaintLine{{a.x, s.y}, {a.x + a.w, s.y}, guide_colour, 1.5f});
  w.text(w.pointer_plus(12), fmt::format("{} {}", axis_letter(std::uint64_t(axis)), format_length(at)), 13, guide_colour);
  // A read-only model still shows the preview line but adds no guide.
  if (w.r.clicked && w.in.own_project) {
    json::Object params;
    params.insert("axis", axis == 0 ? "x" : "y");
    params.insert("at", length_value(at));
    w.command("guide.add", std::move(params));
  }
}

// Only the panel tools have a plane. Any other name gives nothing, and opening_tool then draws and
// sends nothing.
std::optional<Plane> plane_of_tool(std::string_view name) {
  if (name == "front") return Plane::Front;
  if (name == "horizontal") return Plane::Horizontal;
  if (name == "vertical") return Plane::Vertical;
  return std::nullopt;
}

json::Array point_array(double x, double y) { return {length_value(x), length_value(y)}; }

// Needs an opening tool and a hovering pointer, both read without a check; front_view_frame tests
// them first.
void opening_tool(FrameWork& w) {
  const OpeningTool& tool = *w.in.opening_tool;
  // Whole millimetres: a pointer at (412.6, 700.4) is sent as [413, 700], and the same rounded
  // point is used for the preview.
  const double x = std::round(w.p.model_x(w.r.latest->x)), y = std::round(w.p.model_y(w.r.latest->y));
  const bool click = w.r.clicked && w.in.own_project;
  // Doors and drawers send only the point and their settings. The opening is not looked up here,
  // so they have a hint but no preview rectangle.
  if (tool.name == "door" || tool.name == "drawers") {
    const bool door = tool.name == "door";
    w.text(w.pointer_plus(12),
           translate(door ? msg("click — a door in this opening") : msg("click — drawers in this opening")), 12,
           hint_colour);
    if (!click) return;
    json::Object params;
    params.insert("at", point_array(x, y));
    params.insert("material", tool.material);
    params.insert("mount", tool.mount);
    if (door) {
      params.insert("double", tool.double_door);
    } else {
      json::Array heights;
      // The text "140 280 auto" becomes [140, 280, 0], where 0 stands for an automatic height.
      for (double h : drawer_front_heights_text(tool.fronts)) heights.push_back(length_value(h));
      params.insert("heights", std::move(heights));
    }
    w.command(door ? "door.add" : "drawers.add", std::move(params));
    return;
  }
  const std::optional<Plane> plane = plane_of_tool(tool.name);
  if (!plane) return;
  const Result<Opening> opening = find_opening(w.in.parts, *plane, Pair{x, y}, w.in.opening_thickness, tool.gaps);
  // No opening at this point: the reason is shown beside the pointer, and a click sends nothing.
  if (!opening) {
    w.text(w.pointer_plus(12), translate(opening.error()), 12, error_colour);
    return;
  }
  if (opening->size[0] <= 0 && opening->size[1] <= 0) return;
  const double t = w.in.opening_thickness;
  // The preview has the size of the new panel, the label that of the whole opening. With an
  // opening of 568 × 300 and thickness 16, a vertical panel is drawn 16 × 300, a horizontal one
  // 568 × 16 and a front 568 × 300, all labelled 568 × 300.
  const double pw = *plane == Plane::Vertical ? t : opening->size[0];
  const double ph = *plane == Plane::Front ? opening->size[1] : (*plane == Plane::Horizontal ? t : opening->size[1]);
  const ScreenPoint a = w.p.to_screen(opening->position[0], opening->position[1]);
  const ScreenPoint b = w.p.to_screen(opening->position[0] + pw, opening->position[1] + ph);
  const ScreenPoint lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  w.out.paint.push_back(PaintRect{lo, hi, opening_preview, orange_line, 1.5f, 0});
  w.text({(lo.x + hi.x) / 2, lo.y - 4},
         fmt::format("{} × {}", format_length(opening->size[0]), format_length(opening->size[1])), 13, hint_colour,
         TextAnchor::BottomCentre);
  if (!click) return;
  json::Object params;
  params.insert("material", tool.material);
  params.insert("plane", tool.name);
  // The command carries the clicked point and the gaps, not the opening found above, which serves
  // the preview only.
  params.insert("at", point_array(x, y));
  json::Array gaps;
  for (double g : tool.gaps) gaps.push_back(length_value(g));
  params.insert("gaps", std::move(gaps));
  w.command("panel.fill", std::move(params));
}

// Handles of a single selected rectangular free panel; true when an edge drag takes the frame.
bool panel_handles(FrameWork& w) {
  FrontEdgeDrag& edge = w.out.state.edge;
  const std::size_t index = w.selected.front();
  // The index is compared with the part count before the part is read, so the order of these
  // conditions matters. A selection that stops qualifying also ends a running edge drag.
  const bool qualifies = w.in.own_project && index < w.in.parts.size() && w.in.parts[index].panel != 0 &&
                         is_rectangular(w.in.parts[index]);
  if (!qualifies) {
    edge = {};
    return false;
  }
  const BuiltPart& part = w.in.parts[index];
  bool thick_x = false, thick_y = false;
  if (part.frame) {
    // frame->z is the panel's normal. Where it points along a screen axis, the extent on that axis
    // is the thickness, which may not be dragged. A panel without a frame counts as facing the
    // viewer.
    thick_x = std::abs(part.frame->z[0]) > 0.5;
    thick_y = std::abs(part.frame->z[1]) > 0.5;
  }
  const PanelBox stored{part.box_origin[0], part.box_origin[1], part.box_origin[0] + part.box_size[0],
                        part.box_origin[1] + part.box_size[1]};
  if (edge.active && w.r.dragged) {
    // Adds up the step of each frame, unlike the object move, so a frame must be processed once
    // only. The frame of the release adds nothing.
    edge.dx += w.r.delta.x / w.p.scale;
    edge.dy -= w.r.delta.y / w.p.scale;
  }
  PanelBox shown = stored;
  if (edge.active) {
    // Starts from the stored box with the total unsnapped travel each time, so the edge can leave
    // a snap again once the pointer has gone far enough.
    shown = snap_panel_box(w.in.parts, w.in.guides, index, stored, edge.x_side, edge.y_side, edge.dx, edge.dy, w.p.scale);
  } else {
    // Without an edge drag the handles follow the object while it is being moved.
    shown.min_x += w.move_offset[0];
    shown.max_x += w.move_offset[0];
    shown.min_y += w.move_offset[1];
    shown.max_y += w.move_offset[1];
  }
  // lo is the upper left corner on screen, hence the model's largest y.
  const ScreenPoint lo = w.p.to_screen(shown.min_x, shown.max_y), hi = w.p.to_screen(shown.max_x, shown.min_y);
  if (edge.active) {
    w.out.paint.push_back(PaintRect{lo, hi, handle_preview, orange_line, 1.5f, 0});
    w.text({(lo.x + hi.x) / 2, lo.y - 4},
           fmt::format("{} × {}", message_number_text(shown.max_x - shown.min_x),
                       message_number_text(shown.max_y - shown.min_y)),
           13, hint_colour, TextAnchor::BottomCentre);
  }
  std::optional<std::array<std::int8_t, 2>> grabbed;
  for (std::int8_t sx = -1; sx <= 1; ++sx) {
    for (std::int8_t sy = -1; sy <= 1; ++sy) {
      // Leaves out the centre and every handle that would change the thickness: eight handles for
      // a panel seen from the front, two for one seen edge-on.
      if ((sx == 0 && sy == 0) || (sx != 0 && thick_x) || (sy != 0 && thick_y)) continue;
      const float hx = sx < 0 ? lo.x : (sx > 0 ? hi.x : (lo.x + hi.x) / 2);
      const float hy = sy < 0 ? hi.y : (sy > 0 ? lo.y : (lo.y + hi.y) / 2);
      w.out.paint.push_back(PaintRect{{hx - handle_half, hy - handle_half}, {hx + handle_half, hy + handle_half},
                                      PaintColour{255, 255, 255}, orange_line, 1.2f, 1});
      const float reach = handle_half + handle_grab_margin;
      // Tests the press, not the latest position, as the pointer has already travelled when a drag
      // is recognised. Where handles overlap on a small panel, the last one in the loop wins.
      if (w.r.press && std::abs(w.r.press->x - hx) <= reach && std::abs(w.r.press->y - hy) <= reach)
        grabbed = std::array<std::int8_t, 2>{sx, sy};
    }
  }
  if (!edge.active && w.r.drag_started && grabbed) {
    // The travel before the drag was recognised counts, so the edge stays under the pointer.
    const ScreenPoint to = w.r.latest.value_or(*w.r.press);
    edge = {true, (*grabbed)[0], (*grabbed)[1], (to.x - w.r.press->x) / w.p.scale, -(to.y - w.r.press->y) / w.p.scale};
    return true;
  }
  if (!edge.active) return false;
  if (w.r.dragged) return true;
  // The same call with the same travel as for the preview, so the box sent is the box last shown.
  const PanelBox done = snap_panel_box(w.in.parts, w.in.guides, index, stored, edge.x_side, edge.y_side, edge.dx, edge.dy, w.p.scale);
  edge = {};
  // An unchanged box sends nothing. The depth range is passed on as stored, since this view cannot
  // change it.
  if (done != stored) {
    const double z0 = part.box_origin[2], z1 = part.box_origin[2] + part.box_size[2];
    json::Object params;
    params.insert("id", json::Value(std::uint32_t{part.panel}));
    params.insert("lo", json::Array{length_value(done.min_x), length_value(done.min_y), length_value(z0)});
    params.insert("hi", json::Array{length_value(done.max_x), length_value(done.max_y), length_value(z1)});
    w.command("panel.box", std::move(params));
  }
  // The release frame stays taken even without a change, so the selection step does not also act
  // on it.
  return true;
}

void ruler_step(FrameWork& w) {
  std::optional<ModelPoint> hover;
  if (w.r.hovered) hover = snap_ruler_point(w.rects, w.in.guides, w.p, *w.r.latest);
  // A click counts only where a snap point was found; elsewhere it is dropped.
  if (w.r.clicked && hover) w.out.pick = front_pick::RulerPoint{*hover};
  paint_view_rulers(w.out.paint, *w.in.ruler, RulerView::Front, w.p, hover);
}

std::string part_tooltip(const BuiltPart& part) {
  const Pair cut = cut_size(part);
  std::string material = part.material;
  // A carriage return inside the material name would otherwise end up in the tooltip: "Oak\r123"
  // shows as "Oak123".
  std::erase(material, '\r');
  return fmt::format("{}: {}×{}×{}{}\n{}", part_label(part), format_length(cut[0]), format_length(cut[1]),
                     format_length(part.thickness), translate(msg(" mm")), material);
}

// Handles clicks, the rubber band, object moves and the tooltip, in that order. A band returns
// early, so it never starts a move or shows a tooltip. It relies on the hits and the hover list of
// this frame's painting.
void selection_step(FrameWork& w) {
  FrontViewState& s = w.out.state;
  const std::optional<std::size_t> hovered =
      w.out.hover.empty() ? std::nullopt : std::optional<std::size_t>(w.out.hover.front());
  // 1, 2: click and secondary click.
  if (w.r.clicked && w.r.latest) {
    // Holding any modifier switches off the last argument of cycle_pick; Ctrl makes the pick
    // additive.
    w.out.pick = front_pick::Click{cycle_pick(s.pick, *w.r.latest, w.r.time, w.out.hover, !w.r.any_modifier()), w.r.ctrl};
  } else if (w.r.secondary_clicked) {
    w.out.pick = front_pick::Secondary{hovered};
    w.out.open_menu = true;
  }
  // 4, 5: the rubber band.
  if (w.r.drag_started && w.r.shift && w.r.press && !s.move.active) s.band = FrontBand{*w.r.press, w.r.ctrl};
  if (s.band) {
    const ScreenPoint end = w.r.latest.value_or(s.band->start);
    const ScreenPoint lo{std::min(s.band->start.x, end.x), std::min(s.band->start.y, end.y)};
    const ScreenPoint hi{std::max(s.band->start.x, end.x), std::max(s.band->start.y, end.y)};
    w.out.paint.push_back(PaintRect{lo, hi, band_fill, band_colour, 1, 0});
    // Shift matters only at the start: the band lives on until the drag ends, and Ctrl was stored
    // with it.
    if (w.r.dragged) return;
    const bool additive = s.band->additive;
    s.band.reset();
    // More than 4 points in one direction is enough: 3 × 10 selects, 3 × 3 is ignored.
    if (hi.x - lo.x > 4 || hi.y - lo.y > 4) {
      front_pick::Band band{{}, additive};
      for (const FrontHit& hit : w.out.hits)
        if (hit.min.x >= lo.x && hit.max.x <= hi.x && hit.min.y >= lo.y && hit.max.y <= hi.y) band.parts.push_back(hit.part);
      w.out.pick = std::move(band);
    }
    return;
  }
  // 6: a move starts on a drawn part.
  bool started_now = false;
  if (w.r.drag_started && w.in.own_project && w.r.press && !s.move.active) {
    // Backwards through the drawing order, so the topmost part under the press is taken.
    for (auto hit = w.out.hits.rbegin(); hit != w.out.hits.rend(); ++hit) {
      if (!rect_contains(*hit, *w.r.press)) continue;
      // Dragging an unselected part picks it in the same frame; the move then works on the object
      // parts given with the following frames.
      if (!in_sorted(w.selected, hit->part)) w.out.pick = front_pick::Click{hit->part, w.r.ctrl};
      s.move = {true, 0, 0};
      started_now = true;
      break;
    }
  }
  // 7: the hover tooltip.
  if (!s.move.active) {
    if (hovered && *hovered < w.in.parts.size()) w.out.tooltip = part_tooltip(w.in.parts[*hovered]);
    return;
  }
  // The offset was computed before this move began, so showing or finishing it has to wait for the
  // next frame.
  if (started_now) return;
  // 8: the move in progress.
  w.text(w.corner(8, 8),
         fmt::format(fmt::runtime(translate(msg("offset: X {} Y {}"))), message_number_text(w.move_offset[0]),
                     message_number_text(w.move_offset[1])),
         14, hint_colour);
  if (w.r.dragged) return;
  // The drag is over, whether the toolkit reported its stop or lost it.
  s.move = {};
  // A move that snapped back to zero, or that has no objects, ends without a command. The third
  // value of the offset, the depth, is always 0.
  if ((w.move_offset[0] != 0 || w.move_offset[1] != 0) && !w.in.object_ids.empty()) {
    json::Array ids;
    for (std::uint32_t id : w.in.object_ids) ids.emplace_back(id);
    json::Object params;
    params.insert("ids", std::move(ids));
    params.insert("d", json::Array{length_value(w.move_offset[0]), length_value(w.move_offset[1]), length_value(0)});
    w.command("object.move", std::move(params));
  }
}

}  // namespace

std::vector<FrontRect> shown_front_rects(std::span<const BuiltPart> parts, bool fronts_shown,
                                         std::span<const std::size_t> hidden) {
  std::vector<PartBox> boxes;
  boxes.reserve(parts.size());
  // One box for each part in the same order, so the part index in a rectangle also fits the parts
  // list.
  for (const BuiltPart& part : parts) boxes.push_back(PartBox{part.box_origin, part.box_size, part.kind});
  std::vector<FrontRect> rects = front_view_parts(boxes, fronts_shown);
  if (!hidden.empty()) {
    const std::vector<std::size_t> sorted = sorted_copy(hidden);
    std::erase_if(rects, [&](const FrontRect& r) { return in_sorted(sorted, r.part); });
  }
  return rects;
}

FrontViewFrame front_view_frame(const FrontViewInput& in, const FrontViewState& state) {
  FrontViewFrame out;
  // Has to come before FrameWork is built, because the pointer response works on the pointer track
  // in this copy.
  out.state = state;
  FrameWork w{in, out, view_response(out.state.pointer, in.area, in.pointer), {}, {}, {}, {}, {}};
  // Ends all drags when there is nothing to interact with, but keeps the pointer track and the
  // pick cycle, which have to run on across such frames.
  auto drop_drags = [&] {
    PointerTrack pointer = out.state.pointer;
    PickCycle pick = out.state.pick;
    out.state = FrontViewState{pointer, pick};
  };
  // A build error takes precedence over the notice for an empty model.
  if (in.build_error) {
    out.notice = FrontNotice{*in.build_error, true};
    drop_drags();
    return out;
  }
  if (in.parts.empty()) {
    out.notice = FrontNotice{std::string(msg("Empty. Add a material, then a module or a panel.")), false};
    drop_drags();
    return out;
  }
  w.rects = shown_front_rects(in.parts, in.fronts_shown, in.hidden);
  const std::optional<RectBounds> bounds = bounding_rect(w.rects);
  // Parts exist but none is shown, for instance when all are hidden: the frame stays empty,
  // without a notice.
  if (!bounds) {
    drop_drags();
    return out;
  }
  // Painted before the fit, so an area too small for a projection is still filled.
  out.paint.push_back(PaintRect{{in.area.x, in.area.y}, {in.area.x + in.area.w, in.area.y + in.area.h}, backdrop,
                                std::nullopt, 1, 0});
  const std::optional<FrontProjection> projection = fit_front_projection(in.area, *bounds);
  if (!projection) {
    drop_drags();
    return out;
  }
  out.projection = w.p = *projection;
  paint_front_grid(out.paint, in.area, w.p, in.grid.shown, in.grid.step, in.grid.major_every);
  w.selected = sorted_copy(in.selected);
  w.object_parts = sorted_copy(in.object_parts);
  // A model that turns read-only in the middle of a drag must not receive its command.
  if (!in.own_project) {
    out.state.move = {};
    out.state.edge = {};
  }
  // Must precede paint_parts, which draws and records the moved parts with this offset.
  update_move_offset(w);
  paint_parts(w);
  if (in.own_project) {
    paint_cabinet_sizes(w);
    update_guide_drag(w);
    paint_guides(w);
  }
  // Exactly one of the interactions takes the frame.
  if (in.guide_tool) {
    guide_tool(w);
    return out;
  }
  out.state.guide = {};
  // Only while the pointer hovers; outside the view an armed tool leaves the frame to the steps
  // below.
  if (in.opening_tool && w.r.hovered) {
    opening_tool(w);
    return out;
  }
  if (in.selected.size() == 1 && !in.ruler) {
    // False means that no handle is in use, and the frame goes on to the selection step with the
    // handles already painted.
    if (panel_handles(w)) return out;
  } else {
    out.state.edge = {};
  }
  if (in.ruler) {
    // Switching the ruler on abandons a running move or band, so neither can finish later with old
    // travel.
    out.state.move = {};
    out.state.band.reset();
    ruler_step(w);
    return out;
  }
  selection_step(w);
  return out;
}

}  // namespace velk
