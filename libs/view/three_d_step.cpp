/*
 * Decides one frame of a 3D view by passing a single shared record through a fixed chain of steps.
 * The stored interaction is copied out of the view, changed by the steps and returned, so the view
 * stays untouched until a caller stores the result. Picking runs first, then face drag, rubber
 * band, object drag and camera, and a gesture claimed by an earlier step keeps the later ones from
 * starting. The steps write the same event slot, so a later step replaces what an earlier one
 * reported. Overlays are painted last, with the camera as the steps left it.
 */
#include "view/three_d_step.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/parts/panel_measures.h"
#include "core/util/number_text.h"
#include "view/three_d_drag.h"
#include "view/three_d_pick.h"

namespace velk {

namespace {

constexpr PaintColour td_orange_line{220, 110, 0}, td_preview_text{230, 140, 40}, td_offset_colour{245, 158, 59};
constexpr PaintColour td_band_colour{90, 150, 230}, td_band_fill{90, 150, 230, 30}, td_guide_colour{61, 200, 230};
constexpr PaintColour td_name_colour{90, 90, 90}, td_frame_colour{150, 150, 150}, td_failure_colour{200, 40, 40};
// Handles are drawn 9 points wide (twice 4.5) but can be grabbed up to 7 points from their centre,
// so a press just outside the square still counts.
constexpr float td_ruler_radius = 10, td_handle_reach = 7, td_handle_half = 4.5f, td_band_least = 4;

constexpr std::array<const char*, 3> td_axis_letters{"X", "Y", "Z"};

float td_axis_value(Vec3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }
// Zero stays zero, so an axis with no component along a screen direction gets no movement from it.
float td_sign_of(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Everything one frame shares.
struct ThreeDStep {
  const ViewState& view;
  const ThreeDViewInput& in;
  // Held by reference: the steps write straight into the frame that is returned, and s() is a
  // shortcut to its state.
  ThreeDViewFrame& out;
  ViewResponse r;
  ScreenPoint centre;
  // Filled by the face drag step and read when painting; stays empty when that step gives up
  // early.
  std::vector<FaceHandle> handles;
  std::optional<Box3> face_box;  // of the face drag in progress
  std::optional<std::array<int, 2>> face_axes;

  ViewInteraction& s() { return out.state; }
  // Picking and zooming take offsets from the middle of the view's area, not window coordinates.
  float px(ScreenPoint p) const { return p.x - centre.x; }
  float py(ScreenPoint p) const { return p.y - centre.y; }
  std::vector<PickHit> hits_at(ScreenPoint p) const { return hits_under_point(view, out.state.camera, px(p), py(p)); }
  ScreenPoint screen(const std::array<double, 3>& p) const { return model_to_screen(out.state.camera, p, centre); }
};

bool td_is_selected(std::span<const std::size_t> selected, std::size_t part) {
  return std::ranges::find(selected, part) != selected.end();
}

// With the ruler on, a primary click can only yield a ruler point, and only if a vertex was found
// under the pointer earlier in the frame. Otherwise the click goes through the pick cycle, unless
// the view is still opening.
void td_pick_step(ThreeDStep& w) {
  if (w.r.clicked) {
    if (w.in.ruler) {
      if (w.out.ruler_hover) w.out.event = view_event::RulerPoint{*w.out.ruler_hover};
    } else if (!w.view.opening && w.r.latest) {
      const std::vector<PickHit> hits = w.hits_at(*w.r.latest);
      std::vector<std::size_t> order(hits.size());
      // The order is the identity, so the value cycle_pick returns indexes hits directly.
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      const std::optional<std::size_t> chosen = cycle_pick(w.s().pick, *w.r.latest, w.r.time, order, !w.r.any_modifier());
      if (!chosen) w.out.event = view_event::ClickedNothing{};
      else if (const auto* part = std::get_if<std::size_t>(&hits[*chosen].target)) w.out.event = view_event::PartPicked{*part};
      else if (const auto* item = std::get_if<PickedFurniture>(&hits[*chosen].target))
        w.out.event = view_event::ObjectPicked{item->id, false};
    }
  }
  // A secondary click takes the nearest hit without cycling, works with the ruler on as well, and
  // opens the menu even over empty space.
  if (w.r.secondary_clicked && w.r.latest) {
    const std::vector<PickHit> hits = w.hits_at(*w.r.latest);
    const PickTarget nearest = hits.empty() ? PickTarget{} : hits.front().target;
    if (const auto* item = std::get_if<PickedFurniture>(&nearest)) w.out.event = view_event::ObjectPicked{item->id, true};
    else if (const auto* part = std::get_if<std::size_t>(&nearest)) w.out.event = view_event::Secondary{*part};
    else w.out.event = view_event::Secondary{std::nullopt};
    w.out.open_menu = true;
  }
}

// Converts the pointer's travel along one screen direction into millimetres along the model axis
// shown there. Index 0 is the horizontal direction, 1 the vertical.
FaceSide td_face_side(const ThreeDStep& w, const FaceDrag& drag, std::size_t i) {
  const CameraAxes axes = camera_axes(w.out.state.camera);
  const int k = (*w.face_axes)[i];
  const float scale = w.out.state.camera.scale;
  // The sign follows the way the model axis points on screen. At scale 2, a travel of 30 to the
  // right gives +60 if the axis points right and -60 if it points left. Screen y grows downwards,
  // hence the minus in the vertical case.
  const double delta = i == 0 ? scale * drag.travel[0] * td_sign_of(td_axis_value(axes.right, k))
                              : -scale * drag.travel[1] * td_sign_of(td_axis_value(axes.up, k));
  return {k, drag.sides[i], delta};
}

// An idle panel goes through the same path with a default drag, so its handles and a dragged box
// come from one calculation. The last argument is 10 screen points expressed in millimetres: 20 mm
// at scale 2.
Box3 td_face_drag_box(const ThreeDStep& w, std::size_t part, const std::optional<FaceDrag>& drag) {
  const FaceDrag d = drag.value_or(FaceDrag{});
  return drag_face(w.in.parts, part, w.view.guides, td_face_side(w, d, 0), td_face_side(w, d, 1), 10 * w.out.state.camera.scale);
}

// Runs on every frame, not just during a drag, because the handles must be placed for painting. If
// a condition stops holding midway, the drag is dropped and no event is sent.
void td_face_drag_step(ThreeDStep& w) {
  std::optional<FaceDrag>& drag = w.s().face_drag;
  const bool named = w.view.name.has_value();
  w.face_axes = aligned_screen_axes(w.s().camera);
  const bool one = w.in.selected.size() == 1 && w.in.selected[0] < w.in.parts.size();
  // The check for one valid selection must come before the indexing that follows it in this
  // condition.
  if (!named || !one || w.in.ruler || !w.face_axes || w.in.parts[w.in.selected[0]].panel == 0 ||
      !is_rectangular(w.in.parts[w.in.selected[0]])) {
    drag.reset();
    return;
  }
  const std::size_t part = w.in.selected[0];
  const bool was_active = drag.has_value();
  if (was_active && w.r.dragged) {
    // Only the raw travel is accumulated. The box is worked out anew from the unchanged part and
    // the total, so an adjustment made in one frame does not carry over into the next.
    drag->travel[0] += w.r.delta.x * w.in.layer_scale;
    drag->travel[1] += w.r.delta.y * w.in.layer_scale;
  }
  Box3 box = td_face_drag_box(w, part, drag);
  // The object drag's offset is passed in too, so the handles take account of a move in progress.
  w.handles = face_handles(w.in.parts[part], box, *w.face_axes, choose_drag_axis(w.s().camera, w.s().object_drag),
                           w.s().camera, w.centre);
  if (!was_active && w.r.drag_started && w.r.press) {
    for (const FaceHandle& h : w.handles) {
      // The reach is tested as a square around each handle, and the first handle that matches
      // wins.
      if (std::abs(h.at.x - w.r.press->x) > td_handle_reach || std::abs(h.at.y - w.r.press->y) > td_handle_reach) continue;
      // The travel before the drag was recognised counts, so that the face stays under the pointer.
      const ScreenPoint to = w.r.latest.value_or(*w.r.press);
      drag = FaceDrag{h.sides, {(to.x - w.r.press->x) * w.in.layer_scale, (to.y - w.r.press->y) * w.in.layer_scale}};
      box = td_face_drag_box(w, part, drag);
      break;
    }
  }
  if (!drag) return;
  w.face_box = box;
  // While the drag lasts, the box is kept for painting. The first frame without it ends the
  // gesture, and the preview is cleared before the result is compared.
  if (w.r.dragged) return;
  drag.reset();
  w.face_box.reset();
  const BuiltPart& p = w.in.parts[part];
  for (std::size_t k = 0; k < 3; ++k) {
    // An exact comparison keeps a drag that changed nothing from becoming an edit. For a part from
    // 0 to 500, an upper bound of 500 reports nothing, while 520 sends BoxChanged.
    if (box[0][k] != p.box_origin[k] || box[1][k] != p.box_origin[k] + p.box_size[k]) {
      w.out.event = view_event::BoxChanged{box[0], box[1]};
      return;
    }
  }
}

// Goes through the indices rather than the vertices, so a vertex that no face uses does not mark
// its part. Part numbers beyond count are ignored.
std::vector<bool> td_drawn_parts(const ViewMesh& mesh, std::size_t count) {
  std::vector<bool> drawn(count, false);
  for (std::uint32_t i : mesh.geometry.indices) {
    const std::uint32_t part = mesh.geometry.vertices[i].part;
    if (part < count) drawn[part] = true;
  }
  return drawn;
}

// Sorts the corners so that the band may be pulled in any direction: a press at (80, 60) with the
// pointer at (20, 90) gives (20, 60) to (80, 90). Without a pointer position it shrinks to the
// press point.
void td_band_rect(const ThreeDStep& w, ScreenPoint& lo, ScreenPoint& hi) {
  const RubberBand& band = w.out.state.band;
  const ScreenPoint start{band.press[0], band.press[1]};
  const ScreenPoint end = w.r.latest.value_or(start);
  lo = {std::min(start.x, end.x), std::min(start.y, end.y)};
  hi = {std::max(start.x, end.x), std::max(start.y, end.y)};
}

// A drag begun with Shift starts a band unless a face drag has already taken it. The state also
// remembers the modifier at the start: 1 with Ctrl or Command, 0 without.
void td_band_step(ThreeDStep& w) {
  RubberBand& band = w.s().band;
  if (band.state == RubberBand::inactive && !w.s().face_drag && w.r.drag_started && w.r.shift && w.r.press)
    band = RubberBand{{w.r.press->x, w.r.press->y}, static_cast<std::uint8_t>(w.r.ctrl || w.r.command)};
  if (band.state == RubberBand::inactive || w.r.dragged) return;
  ScreenPoint lo, hi;
  td_band_rect(w, lo, hi);
  // Read before the state is reset, since the same field holds both facts.
  const bool additive = band.state == 1;
  band.state = RubberBand::inactive;
  // One side longer than 4 points is enough: 3 by 40 selects, 3 by 3 is dropped without an event.
  if (!(hi.x - lo.x > td_band_least || hi.y - lo.y > td_band_least)) return;
  // Only what the view draws: a part without faces here cannot be seen inside the band.
  const std::vector<bool> drawn = td_drawn_parts(w.view.mesh, w.in.parts.size());
  // Gives the reference something lasting to bind to when no hidden list was passed, without
  // copying a list that was.
  static const std::vector<bool> none;
  const std::vector<bool>& hidden = w.in.hidden ? *w.in.hidden : none;
  view_event::Band event{{}, additive};
  for (std::size_t i = 0; i < w.in.parts.size(); ++i)
    if (drawn[i] && part_in_band(w.in.parts[i], i, lo, hi, hidden, w.in.fronts_shown, w.s().camera, w.centre))
      event.parts.push_back(i);
  // Sent even when the band enclosed no part, with an empty list.
  w.out.event = std::move(event);
}

// Moves the selection only if the nearest thing under the press point is a selected part. Later
// travel is added in three_d_view_frame, before the steps run; this step starts and ends the drag.
void td_object_drag_step(ThreeDStep& w) {
  ObjectDrag& drag = w.s().object_drag;
  if (!drag.active) {
    if (w.s().face_drag || w.s().band.state != RubberBand::inactive || w.view.opening || !w.r.drag_started || !w.r.press)
      return;
    const std::vector<PickHit> hits = w.hits_at(*w.r.press);
    const auto* part = hits.empty() ? nullptr : std::get_if<std::size_t>(&hits.front().target);
    if (!part || !td_is_selected(w.in.selected, *part)) return;
    const ScreenPoint to = w.r.latest.value_or(*w.r.press);
    drag = ObjectDrag{true, {(to.x - w.r.press->x) * w.in.layer_scale, (to.y - w.r.press->y) * w.in.layer_scale}};
    return;
  }
  if (w.r.dragged) return;
  const std::array<double, 3> offset = choose_drag_axis(w.s().camera, drag);
  drag.active = false;
  // A drag that comes to no offset ends silently.
  if (offset != std::array<double, 3>{0, 0, 0}) w.out.event = view_event::Moved{offset};
}

void td_camera_step(ThreeDStep& w) {
  Camera& camera = w.s().camera;
  // Checked after the gesture steps, so the frame that starts a drag does not also turn or pan the
  // camera. Panning by pan_travel and zooming below are not held back by it.
  const bool busy = w.s().object_drag.active || w.s().face_drag || w.s().band.state != RubberBand::inactive;
  if (!busy && w.r.dragged) {
    if (w.view.name) pan_camera(camera, w.r.delta.x, w.r.delta.y);
    else orbit_camera(camera, w.r.delta.x, w.r.delta.y);
  }
  if (w.in.pan_travel.x != 0 || w.in.pan_travel.y != 0)
    pan_camera(camera, w.in.pan_travel.x * w.in.layer_scale, w.in.pan_travel.y * w.in.layer_scale);
  if (w.r.hovered && w.in.zoom != 1 && w.r.latest) zoom_camera_about(camera, w.in.zoom, w.px(*w.r.latest), w.py(*w.r.latest));
}

std::string td_extent_text(double v) { return message_number_text(v); }

// Outlines each guide plane as a dashed rectangle reaching 200 mm past the scene's bounds.
void td_paint_guide_planes(ThreeDStep& w, PaintList& out) {
  if (!w.view.scene) return;
  const SceneMesh& scene = *w.view.scene;
  const Vec3 e = camera_axes(w.s().camera).toward;
  for (const ViewGuide& g : w.view.guides) {
    if (g.axis > 2) continue;
    const int k = static_cast<int>(g.axis);
    // 0.99 is the cosine of about 8 degrees, so a plane tilted less than that from facing the
    // viewer is skipped.
    if (std::abs(td_axis_value(e, k)) >= 0.99f) continue;  // the plane faces the viewer
    // The two remaining axes, in cyclic order: a guide on Z (2) spans X (0) and Y (1).
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    const double a0 = scene.min[a] - 200.0, a1 = scene.max[a] + 200.0, b0 = scene.min[b] - 200.0, b1 = scene.max[b] + 200.0;
    auto corner = [&](double va, double vb) {
      std::array<double, 3> p{};
      p[static_cast<std::size_t>(k)] = g.at;
      p[static_cast<std::size_t>(a)] = va;
      p[static_cast<std::size_t>(b)] = vb;
      return w.screen(p);
    };
    const std::array<ScreenPoint, 4> c{corner(a0, b0), corner(a1, b0), corner(a1, b1), corner(a0, b1)};
    for (std::size_t i = 0; i < 4; ++i) out.push_back(PaintLine{c[i], c[(i + 1) % 4], td_guide_colour, 1, 6, 4});
  }
}

void td_paint_rulers(ThreeDStep& w, PaintList& out) {
  if (!w.in.ruler) return;
  paint_view_rulers(out, *w.in.ruler, RulerView::ThreeD, [&](const ModelPoint& p) { return w.screen(p); },
                    w.out.ruler_hover);
}

void td_paint_overlays(ThreeDStep& w) {
  PaintList& out = w.out.overlays;
  const ViewRect& a = w.in.area;
  if (w.face_box && w.face_axes) {
    const ScreenPoint p = w.screen((*w.face_box)[0]), q = w.screen((*w.face_box)[1]);
    const ScreenPoint lo{std::min(p.x, q.x), std::min(p.y, q.y)}, hi{std::max(p.x, q.x), std::max(p.y, q.y)};
    out.push_back(PaintRect{lo, hi, std::nullopt, td_orange_line, 1.5f, 0});
    // The first axis runs across the screen and the second up it, so the text reads width ×
    // height.
    const auto ka = static_cast<std::size_t>((*w.face_axes)[0]), kb = static_cast<std::size_t>((*w.face_axes)[1]);
    const std::string text = fmt::format("{} × {}", td_extent_text((*w.face_box)[1][ka] - (*w.face_box)[0][ka]),
                                         td_extent_text((*w.face_box)[1][kb] - (*w.face_box)[0][kb]));
    out.push_back(PaintText{{(lo.x + hi.x) / 2, lo.y - 4}, text, 13, td_preview_text, TextAnchor::BottomCentre, std::nullopt});
  }
  if (w.s().band.state != RubberBand::inactive) {
    ScreenPoint lo, hi;
    td_band_rect(w, lo, hi);
    out.push_back(PaintRect{lo, hi, td_band_fill, td_band_colour, 1, 0});
  }
  if (w.s().object_drag.active)
    out.push_back(PaintText{{a.x + 10, a.y + 28}, drag_offset_text(choose_drag_axis(w.s().camera, w.s().object_drag)), 15,
                            td_offset_colour, TextAnchor::TopLeft, std::nullopt});
  td_paint_guide_planes(w, out);
  for (const FaceHandle& h : w.handles)
    out.push_back(PaintRect{{h.at.x - td_handle_half, h.at.y - td_handle_half}, {h.at.x + td_handle_half, h.at.y + td_handle_half},
                            PaintColour{255, 255, 255}, td_orange_line, 1.2f, 1});
  if (w.view.name) {
    out.push_back(PaintText{{a.x + 6, a.y + 4}, translate(*w.view.name), 13, td_name_colour, TextAnchor::TopLeft, std::nullopt});
    out.push_back(PaintRect{{a.x + 0.5f, a.y + 0.5f}, {a.x + a.w - 0.5f, a.y + a.h - 0.5f}, std::nullopt, td_frame_colour, 1, 0});
  }
  td_paint_rulers(w, out);
  if (!w.view.mesh.failure_texts.empty())
    out.push_back(PaintText{{a.x + 8, a.y + a.h - 8}, contour_failure_text(w.view.mesh.failure_texts), 13, td_failure_colour,
                            TextAnchor::BottomLeft, std::nullopt});
}

}  // namespace

// The values are matched by position, so their order must follow the fields of ViewInteraction.
ViewInteraction view_interaction(const ViewState& view) {
  return {view.camera, view.fitted, view.pointer, view.pick, view.face_drag, view.object_drag, view.band};
}

// Counterpart of view_interaction: a field missing from either would not survive from one frame to
// the next.
void store_view_interaction(ViewState& view, const ViewInteraction& s) {
  view.camera = s.camera;
  view.fitted = s.fitted;
  view.pointer = s.pointer;
  view.pick = s.pick;
  view.face_drag = s.face_drag;
  view.object_drag = s.object_drag;
  view.band = s.band;
}

// Names only the first axis with a non-zero offset: {0, -35, 0} skips X and reports Y.
std::string drag_offset_text(const std::array<double, 3>& offset) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (offset[k] == 0) continue;
    // The translated pattern is known only at run time, so fmt cannot check it during compilation.
    return fmt::format(fmt::runtime(translate(msg("offset along {}: {} mm"))), td_axis_letters[k], message_number_text(offset[k]));
  }
  return translate(msg("offset: 0"));
}

std::string contour_failure_text(std::span<const MeshFailureText> failures) {
  if (failures.empty()) return {};
  std::string text = translate(fmt::format(msg("Part contours not built ({})"), failures.size())) + ": ";
  for (std::size_t i = 0; i < failures.size(); ++i) {
    if (i > 0) text += "; ";
    text += fmt::format("«{}» — {}", failures[i].part_name, translate(failures[i].message));
  }
  return text;
}

ThreeDViewFrame three_d_view_frame(const ViewState& view, const ThreeDViewInput& in) {
  ThreeDViewFrame out;
  out.state = view_interaction(view);
  ThreeDStep w{view, in, out, view_response(out.state.pointer, in.area, in.pointer),
         {in.area.x + in.area.w / 2, in.area.y + in.area.h / 2}, {}, {}, {}};
  // Added before the steps so that this frame's handles and offset text already include it.
  if (out.state.object_drag.active && w.r.dragged) {
    out.state.object_drag.travel[0] += w.r.delta.x * in.layer_scale;
    out.state.object_drag.travel[1] += w.r.delta.y * in.layer_scale;
  }
  // Fitting waits for a scene and happens once. It precedes the steps because picking and dragging
  // depend on the camera.
  if (!out.state.fitted && view.scene) {
    const SceneMesh& scene = *view.scene;
    fit_camera(out.state.camera, {{scene.min[0], scene.min[1], scene.min[2]}, {scene.max[0], scene.max[1], scene.max[2]}},
               in.area.w, in.area.h);
    out.state.fitted = true;
  }
  // Must precede td_pick_step, which turns this vertex into the ruler's event.
  if (in.ruler && w.r.hovered && w.r.latest)
    out.ruler_hover = nearest_mesh_vertex(view, out.state.camera, w.px(*w.r.latest), w.py(*w.r.latest), td_ruler_radius);
  td_pick_step(w);
  td_face_drag_step(w);
  td_band_step(w);
  td_object_drag_step(w);
  td_camera_step(w);
  if (view.scene) td_paint_overlays(w);
  return out;
}

}  // namespace velk
