#pragma once
// Flat views of a model from its parts' world boxes alone: the axonometric picture's visible box
// faces in painting order, and the front view's rectangles from back to front.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk {

// A part as the pictures see it: its world box (least corner and size) and its kind.
struct PartBox {
  Point origin{};
  Point size{};
  Kind kind = Kind::Body;
};

struct PictureFace {
  std::array<Pair, 4> corners{};  // screen points, y up
  double shade = 1;               // the painter multiplies the kind's colour by it
  std::size_t part = 0;           // position in the full list of parts
  Kind kind = Kind::Body;
  bool operator==(const PictureFace&) const = default;
};

struct FrontRect {
  double x = 0, y = 0, w = 0, h = 0;
  std::size_t part = 0;
  Kind kind = Kind::Body;
  bool operator==(const FrontRect&) const = default;
};

struct RectBounds {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool operator==(const RectBounds&) const = default;
};

// The visible faces of every chosen box (all with `with_fronts`, else bodies and backs), projected
// with the yaw and pitch in degrees, in an order that paints nearer boxes over farther ones.
std::vector<PictureFace> depth_sorted_picture(std::span<const PartBox> parts, bool with_fronts, double yaw,
                                              double pitch);

// Seen from the front, the right and above (yaw -30, pitch 25).
std::vector<PictureFace> iso_picture(std::span<const PartBox> parts, bool with_fronts);

// The chosen boxes as rectangles in the wall plane, sorted by their least z (stable).
std::vector<FrontRect> front_view_parts(std::span<const PartBox> parts, bool with_fronts);

// The rectangle that frames them; none for no rectangles. Values that are not numbers are passed over.
std::optional<RectBounds> bounding_rect(std::span<const FrontRect> rects);

}  // namespace velk
