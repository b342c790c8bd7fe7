#pragma once
// The ruler: two points taken in the same view make one measurement, kept and drawn in that
// view; the label gives the distance and, off an axis, its parts along X, Y and Z.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "view/front_projection.h"
#include "view/paint_list.h"

namespace velk {

using ModelPoint = std::array<double, 3>;

// The view a ruler point was taken in.
enum class RulerView : std::uint8_t { ThreeD = 0, Front = 1 };

struct RulerMeasurement {
  ModelPoint a{}, b{};
  RulerView view = RulerView::ThreeD;
  bool operator==(const RulerMeasurement&) const = default;
};

struct RulerPending {
  ModelPoint at{};
  RulerView view = RulerView::ThreeD;
  bool operator==(const RulerPending&) const = default;
};

// The ruler while it is on: the measurements in the order they were made and the first point of
// the next one.
struct RulerState {
  std::vector<RulerMeasurement> measurements;
  std::optional<RulerPending> pending;
  bool operator==(const RulerState&) const = default;
};

// A point taken in `view`: it completes the pending point of the same view into a measurement
// (returned), else it becomes the pending point.
std::optional<RulerMeasurement> add_ruler_point(RulerState& ruler, const ModelPoint& point, RulerView view);

// "1000 mm", or "1250 mm  (ΔX 1000, ΔY 750)" when two or more axes have a part of 0.05 mm or more.
std::string ruler_label(const ModelPoint& a, const ModelPoint& b);

// One ruler drawing in the ruler colour: a ring about the hover position, a dot at a, and with b
// and the measurement the segment, a dot at b and the label on its dark box.
void paint_ruler(PaintList& out, std::optional<ScreenPoint> a, std::optional<ScreenPoint> b,
                 std::optional<ScreenPoint> hover, const RulerMeasurement* measurement);

// Every measurement of `view`, then the pending point of this view with the live measurement to
// the hover point, or the hover ring alone.
void paint_view_rulers(PaintList& out, const RulerState& ruler, RulerView view, const FrontProjection& projection,
                       const std::optional<ModelPoint>& hover);
// The same with the view's own projection of model points (the 3D views').
void paint_view_rulers(PaintList& out, const RulerState& ruler, RulerView view,
                       const std::function<ScreenPoint(const ModelPoint&)>& screen, const std::optional<ModelPoint>& hover);

}  // namespace velk
