#pragma once
// Frame arithmetic the builder needs before the shared geometry library provides it;
// kept private to this folder so the switch is a change of include and namespace.
#include <utility>

#include "core/model/panel_geometry.h"

namespace velk::build_local {

// origin + x*p0 + y*p1 + z*p2
Point frame_to_world(const Frame& f, const Point& p);

// The axis-aligned box, in the frame's parent, of the box lo-hi given in the frame.
// NaN coordinates are passed over by the minimum and the maximum.
std::pair<Point, Point> transform_box(const Frame& f, const Point& lo, const Point& hi);

}  // namespace velk::build_local
