#pragma once
// The straight-line distance between two points of a plane.
#include <cmath>

#include "core/model/basic.h"

namespace velk {

inline double distance_2d(const Pair& a, const Pair& b) { return std::hypot(b[0] - a[0], b[1] - a[1]); }

}  // namespace velk
