/*
 * Collects ruler points into measurements and turns them into paint items. add_ruler_point changes
 * the caller's RulerState; the painting functions only read it and append to the list, so they can
 * run for each frame. Both forms of paint_view_rulers end in paint_ruler, which takes its label
 * from ruler_label.
 */
#include "view/ruler.h"

#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
constexpr PaintColour ruler_colour{61, 214, 198};

}  // namespace

std::optional<RulerMeasurement> add_ruler_point(RulerState& ruler, const ModelPoint& point, RulerView view) {
  // A pending point of the other view is overwritten, since a measurement cannot span two views.
  if (!ruler.pending || ruler.pending->view != view) {
    ruler.pending = RulerPending{point, view};
    return std::nullopt;
  }
  RulerMeasurement m{ruler.pending->at, point, view};
  ruler.measurements.push_back(m);
  ruler.pending.reset();
  return m;
}

std::string ruler_label(const ModelPoint& a, const ModelPoint& b) {
  const std::array<double, 3> d{std::abs(b[0] - a[0]), std::abs(b[1] - a[1]), std::abs(b[2] - a[2])};
  const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  std::string main = translate(fmt::format(fmt::runtime(msg("{} mm")), format_length(distance)));
  std::vector<std::string> axes;
  constexpr std::array<const char*, 3> letters{"X", "Y", "Z"};
  // From 0, 0, 0 to 600, 800, 0.04 only X and Y are named.
  for (std::size_t i = 0; i < 3; ++i)
    if (d[i] >= 0.05) axes.push_back(fmt::format("Δ{} {}", letters[i], format_length(d[i])));
  // A single axis part would only repeat the distance.
  if (axes.size() < 2) return main;
  return fmt::format("{}  ({})", main, fmt::join(axes, ", "));
}

void paint_ruler(PaintList& out, std::optional<ScreenPoint> a, std::optional<ScreenPoint> b,
                 std::optional<ScreenPoint> hover, const RulerMeasurement* measurement) {
  if (hover) out.push_back(PaintCircle{*hover, 5, ruler_colour, false, 1.5f});
  if (a) out.push_back(PaintCircle{*a, 3, ruler_colour, true, 1});
  if (a && b && measurement) {
    out.push_back(PaintLine{*a, *b, ruler_colour, 1.5f});
    out.push_back(PaintCircle{*b, 3, ruler_colour, true, 1});
    // The label starts beside the segment's middle: ends at 0, 0 and 100, 0 put it at 58, −8.
    const ScreenPoint mid{(a->x + b->x) / 2 + 8, (a->y + b->y) / 2 - 8};
    out.push_back(PaintText{mid, ruler_label(measurement->a, measurement->b), 14, ruler_colour, TextAnchor::TopLeft,
                            PaintColour{0, 0, 0, 180}});
  }
}

void paint_view_rulers(PaintList& out, const RulerState& ruler, RulerView view, const FrontProjection& projection,
                       const std::optional<ModelPoint>& hover) {
  // The front view ignores the depth p[2], so two points apart only in depth fall on one screen
  // point, though the label still counts it.
  paint_view_rulers(out, ruler, view, [&](const ModelPoint& p) { return projection.to_screen(p[0], p[1]); }, hover);
}

void paint_view_rulers(PaintList& out, const RulerState& ruler, RulerView view,
                       const std::function<ScreenPoint(const ModelPoint&)>& screen, const std::optional<ModelPoint>& hover) {
  for (const RulerMeasurement& m : ruler.measurements)
    if (m.view == view) paint_ruler(out, screen(m.a), screen(m.b), std::nullopt, &m);
  std::optional<ScreenPoint> ring;
  if (hover) ring = screen(*hover);
  if (ruler.pending && ruler.pending->view == view) {
    if (hover) {
      // The live measurement exists only for this drawing; nothing is stored until the second
      // point is added.
      const RulerMeasurement live{ruler.pending->at, *hover, view};
      paint_ruler(out, screen(live.a), screen(live.b), ring, &live);
    } else {
      paint_ruler(out, screen(ruler.pending->at), std::nullopt, std::nullopt, nullptr);
    }
  } else if (ring) {
    // Reached also when the pending point belongs to the other view, which is not drawn here.
    paint_ruler(out, std::nullopt, std::nullopt, ring, nullptr);
  }
}

}  // namespace velk
