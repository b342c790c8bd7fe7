/*
 * Fits the model's front into a screen rectangle and paints the grid and axis lines in that
 * mapping. The fit fixes the scale and the screen place of the bounds' lower left corner; the
 * painter maps the area's edges back to model coordinates to find the visible range, then maps the
 * lines forward. Nothing is kept between calls.
 */
#include "view/front_projection.h"

#include <algorithm>
#include <cmath>

#include "core/util/number_text.h"

namespace velk {

namespace {
constexpr float front_fit_margin = 30;
constexpr double min_grid_points = 8;
constexpr PaintColour grid_minor{41, 48, 58}, grid_major{49, 57, 69};
constexpr PaintColour axis_x_colour{86, 40, 41}, axis_y_colour{40, 74, 46};
}  // namespace

std::optional<FrontProjection> fit_front_projection(const ViewRect& area, const RectBounds& bounds) {
  const double inner_x = area.x + front_fit_margin, inner_w = area.w - 2 * front_fit_margin;
  const double inner_bottom = area.y + area.h - front_fit_margin, inner_h = area.h - 2 * front_fit_margin;
  const double extent_w = std::max(bounds.max_x - bounds.min_x, 1.0);
  const double extent_h = std::max(bounds.max_y - bounds.min_y, 1.0);
  // The tighter direction sets the scale: 600 × 720 mm in 700 × 900 points leaves 640 × 840 inside
  // the margins, so min(1.067, 1.167) = 1.067, and the spare height is halved below to centre the
  // model.
  const double scale = std::min(inner_w / extent_w, inner_h / extent_h);
  if (!std::isfinite(scale) || !(scale > 0)) return std::nullopt;
  FrontProjection p;
  p.scale = scale;
  p.min_x = bounds.min_x;
  p.min_y = bounds.min_y;
  p.origin_x = static_cast<float>(inner_x + (inner_w - extent_w * scale) / 2);
  p.origin_y = static_cast<float>(inner_bottom - (inner_h - extent_h * scale) / 2);
  // A NaN height gets past the check above, since std::min then returns the width's quotient; it
  // turns origin_y into NaN and is stopped here.
  if (!std::isfinite(p.origin_x) || !std::isfinite(p.origin_y)) return std::nullopt;
  return p;
}

double front_grid_step(double step, double scale) {
  const double base = std::max(step, 0.000001);
  if (base * scale >= min_grid_points) return base;
  constexpr double factors[] = {2, 5, 10};
  double found = base;
  for (int k = 0; k < 59; ++k) {
    // The integer k / 3 raises the power of ten after every third factor: step 10 at scale 0.3
    // tries 20 (6 points), then 50 (15 points) and stops.
    found = factors[k % 3] * std::pow(10.0, k / 3) * base;
    if (found * scale >= min_grid_points) break;
  }
  return found;
}

void paint_front_grid(PaintList& out, const ViewRect& area, const FrontProjection& projection, bool grid_on,
                      double step, std::uint32_t major_every) {
  const float top = area.y, bottom = area.y + area.h, left = area.x, right = area.x + area.w;
  if (grid_on) {
    const double s = front_grid_step(step, projection.scale);
    // Counted in grown steps, not in the step asked for; 0 is taken as 1, which keeps the division
    // in is_major off zero.
    const double major = std::max<std::uint32_t>(major_every, 1) * s;
    auto is_major = [&](double v) {
      const double q = v / major;
      return std::abs(q - std::round(q)) < 0.000001;
    };
    // One count for both directions: if the vertical lines use up the cap, no horizontal ones
    // follow.
    std::size_t lines = 0;
    const double x0 = projection.model_x(left), x1 = projection.model_x(right);
    // Lines counted by index so that the sum never drifts and a huge range stops at the cap.
    const double first_x = std::ceil(x0 / s);
    for (double i = first_x; i * s <= x1 && lines < max_grid_lines; ++i, ++lines) {
      const double x = i * s;
      const float sx = projection.to_screen(x, 0).x;
      out.push_back(PaintLine{{sx, top}, {sx, bottom}, is_major(x) ? grid_major : grid_minor});
    }
    const double y0 = projection.model_y(bottom), y1 = projection.model_y(top);
    const double first_y = std::ceil(y0 / s);
    for (double i = first_y; i * s <= y1 && lines < max_grid_lines; ++i, ++lines) {
      const double y = i * s;
      const float sy = projection.to_screen(0, y).y;
      out.push_back(PaintLine{{left, sy}, {right, sy}, is_major(y) ? grid_major : grid_minor});
    }
  }
  const ScreenPoint zero = projection.to_screen(0, 0);
  if (zero.y >= top && zero.y <= bottom) out.push_back(PaintLine{{left, zero.y}, {right, zero.y}, axis_x_colour});
  if (zero.x >= left && zero.x <= right) out.push_back(PaintLine{{zero.x, top}, {zero.x, bottom}, axis_y_colour});
}

std::string format_length(double value) {
  double r = std::round(value * 10) / 10;
  if (r == 0) r = 0;  // no "-0"
  return std::round(r) == r ? fixed_text(r, 0) : fixed_text(r, 1);
}

}  // namespace velk
