#pragma once
// Operations on local frames: mapping points and directions out of a frame, nesting frames,
// validating a frame read from a file, world boxes and quarter-turn-exact rotations.
#include "core/model/panel_geometry.h"
#include "core/util/result.h"

namespace velk {

// An axis-aligned box given by its lower and upper corners.
struct Box {
  Point lo{};
  Point hi{};
  bool operator==(const Box&) const = default;
};

// origin + x*p0 + y*p1 + z*p2.
Point frame_to_world(const Frame& f, const Point& p);

// x*v0 + y*v1 + z*v2: a direction carried out of the frame (the origin is not added).
Point frame_rotate(const Frame& f, const Point& v);

// The frame of `inner` expressed in the parent of `outer`: mapping a point by the result equals
// mapping it by inner, then by outer.
Frame compose_frames(const Frame& outer, const Frame& inner);

// Passes only a finite, right-handed, orthonormal frame (tolerance 1e-9; NaN fails every test).
Status check_frame(const Frame& f);

// The axis-aligned box, in the frame's parent coordinates, of the box lo-hi given in the frame.
// Coordinates that are not numbers are ignored by the minimum and maximum.
Box transform_box(const Frame& f, const Point& lo, const Point& hi);

// The frame turned about the line through `centre` parallel to coordinate axis `axis` (0, 1, 2),
// by `degrees` with the right-hand rule. Sines, cosines and every resulting coordinate within
// 1e-9 of a whole number become that number, so quarter turns give exact frames. An axis index
// other than 0, 1 or 2 turns nothing and returns the frame unchanged.
Frame rotate_frame(const Frame& f, int axis, double degrees, const Point& centre);

}  // namespace velk
