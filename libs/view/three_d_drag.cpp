/*
 * Turns pointer travel and camera angles into millimetres along the world axes, holding no state
 * between calls. An object drag is projected onto one world axis; a face drag arrives already
 * measured in millimetres and moves sides of the part's box. The axis pair from
 * aligned_screen_axes tells face_handles which two box directions to walk, and model_to_screen
 * places the resulting points in the view.
 */
#include "view/three_d_drag.h"

#include <cmath>

#include "view/front_snap.h"
#include "view/three_d_pick.h"

namespace velk {

namespace {
float drag_component(Vec3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }
double drag_component(const Point& p, int k) { return p[static_cast<std::size_t>(k)]; }
}  // namespace

std::array<double, 3> choose_drag_axis(const ViewState& view) { return choose_drag_axis(view.camera, view.object_drag); }

std::array<double, 3> choose_drag_axis(const Camera& camera, const ObjectDrag& drag) {
  if (!drag.active) return {0, 0, 0};
  const CameraAxes axes = camera_axes(camera);
  const float s = camera.scale;
  const float dx = drag.travel[0], dy = drag.travel[1];
  std::optional<int> best;
  float best_dot = -1;
  for (int k = 0; k < 3; ++k) {
    // The axis as the screen shows it, in points per millimetre; up is negated because screen y
    // grows downwards.
    const float ax = drag_component(axes.right, k) / s, ay = -drag_component(axes.up, k) / s;
    const float length = std::hypot(ax, ay);
    // An axis foreshortened to a quarter of its length or less is skipped: a small travel would
    // become a huge offset, and one seen end-on would divide by zero below.
    if (!(length > 0.25f / s)) continue;
    const float d = std::abs((ax * dx + ay * dy) / length);
    if (d >= best_dot) {  // on equal values the later axis wins
      best_dot = d;
      best = k;
    }
  }
  std::array<double, 3> offset{0, 0, 0};
  if (!best) return offset;
  const float ax = drag_component(axes.right, *best) / s, ay = -drag_component(axes.up, *best) / s;
  // Travel projected onto the axis, then divided by its squared length to give millimetres: at
  // scale 2, 50.3 points along X give 50.3 × 0.5 / 0.25 = 100.6, so 101.
  offset[static_cast<std::size_t>(*best)] = std::round((dx * ax + dy * ay) / (ax * ax + ay * ay));
  if (offset[static_cast<std::size_t>(*best)] == 0) offset[static_cast<std::size_t>(*best)] = 0;  // no −0
  return offset;
}

Box3 drag_face(std::span<const BuiltPart> parts, std::size_t part, std::span<const ViewGuide> guides,
               const FaceSide& horizontal, const FaceSide& vertical, double tolerance) {
  const BuiltPart& p = parts[part];
  Box3 box{};
  for (std::size_t k = 0; k < 3; ++k) {
    box[0][k] = p.box_origin[k];
    box[1][k] = p.box_origin[k] + p.box_size[k];
  }
  for (const FaceSide& f : {horizontal, vertical}) {
    if (f.side == 0) continue;
    const auto k = static_cast<std::size_t>(f.axis);
    double& face = f.side < 0 ? box[0][k] : box[1][k];
    const double w = face + f.delta;
    const std::optional<double> snap = nearest_part_face_snap(parts, guides, f.axis, w, part, tolerance);
    face = snap ? w + *snap : std::round(w);
    // Clamped after the snap, so a snap target beyond the opposite face cannot turn the box inside
    // out.
    if (f.side > 0) face = std::max(face, box[0][k] + 1);
    else face = std::min(face, box[1][k] - 1);
  }
  return box;
}

std::optional<std::array<int, 2>> aligned_screen_axes(const Camera& camera) {
  std::array<int, 2> axes{};
  // Yaw is in radians here; 0.999 allows about 2.5° off square.
  if (std::abs(std::cos(camera.yaw)) > 0.999f) axes[0] = 0;
  else if (std::abs(std::sin(camera.yaw)) > 0.999f) axes[0] = 2;
  else return std::nullopt;
  const Vec3 u = camera_axes(camera).up;
  // Up follows an axis only when pitch is near level or near vertical; otherwise the loop runs out
  // and there is no pair.
  for (int k = 0;; ++k) {
    if (k == 3) return std::nullopt;
    if (std::abs(drag_component(u, k)) > 0.999f) {
      axes[1] = k;
      break;
    }
  }
  return axes;
}

std::vector<FaceHandle> face_handles(const BuiltPart& part, const Box3& box, const std::array<int, 2>& axes,
                                     const std::array<double, 3>& offset, const Camera& camera, ScreenPoint centre) {
  const Point thickness = part.frame ? part.frame->z : Point{0, 0, 1};
  const bool thick_a = std::abs(drag_component(thickness, axes[0])) > 0.5;
  const bool thick_b = std::abs(drag_component(thickness, axes[1])) > 0.5;
  // The axis numbers add up to 3, so X and Z leave 1, which is Y; the two given must differ.
  const int other = 3 - axes[0] - axes[1];
  auto at = [&](int axis, int side) {
    const auto k = static_cast<std::size_t>(axis);
    return side < 0 ? box[0][k] : (side > 0 ? box[1][k] : (box[0][k] + box[1][k]) / 2);
  };
  std::vector<FaceHandle> handles;
  for (std::int8_t sa = -1; sa <= 1; ++sa) {
    for (std::int8_t sb = -1; sb <= 1; ++sb) {
      if ((sa == 0 && sb == 0) || (sa != 0 && thick_a) || (sb != 0 && thick_b)) continue;
      std::array<double, 3> p{};
      p[static_cast<std::size_t>(axes[0])] = at(axes[0], sa);
      p[static_cast<std::size_t>(axes[1])] = at(axes[1], sb);
      p[static_cast<std::size_t>(other)] = box[0][static_cast<std::size_t>(other)];
      for (std::size_t k = 0; k < 3; ++k) p[k] += offset[k];
      handles.push_back({{sa, sb}, model_to_screen(camera, p, centre)});
    }
  }
  return handles;
}

}  // namespace velk
