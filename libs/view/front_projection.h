#pragma once
// The front view's mapping of the model (X right, Y up, depth ignored) onto its screen area: the
// model is always fitted to the area, centred, with 30 points of margin. The grid and the length
// texts of the view's labels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/geometry/pictures.h"
#include "view/camera.h"
#include "view/paint_list.h"

namespace velk {

// A screen rectangle: its top left corner and size, in points.
struct ViewRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
  bool contains(ScreenPoint p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct FrontProjection {
  float origin_x = 0;   // screen x of the model's left edge
  float origin_y = 0;   // screen y of the model's bottom edge
  double min_x = 0, min_y = 0;  // the lower left corner of the model's bounds
  double scale = 1;     // points per millimetre
  bool operator==(const FrontProjection&) const = default;

  ScreenPoint to_screen(double x, double y) const {
    return {static_cast<float>(origin_x + (x - min_x) * scale), static_cast<float>(origin_y - (y - min_y) * scale)};
  }
  double model_x(float sx) const { return (sx - origin_x) / scale + min_x; }
  double model_y(float sy) const { return (origin_y - sy) / scale + min_y; }
};

// The fit of the bounds into the area less 30 points on every side; an extent under 1 mm counts
// as 1 mm. None when the area leaves no finite positive scale: the view then draws its backdrop only.
std::optional<FrontProjection> fit_front_projection(const ViewRect& area, const RectBounds& bounds);

// The grid step in millimetres: `step` (at least 0.000001), or the first of 2, 5, 10, 20, 50, …
// times it that lies at least 8 points apart on screen.
double front_grid_step(double step, double scale);

// At most this many grid lines are drawn in one frame.
inline constexpr std::size_t max_grid_lines = 10'000;

// The grid lines over the whole area (minor and major colours), then the two axis lines when
// they lie inside it.
void paint_front_grid(PaintList& out, const ViewRect& area, const FrontProjection& projection, bool grid_on,
                      double step, std::uint32_t major_every);

// A length as the view's labels show it: to a tenth, without ".0", never "-0" (720.46 → 720.5).
std::string format_length(double value);

}  // namespace velk
