#pragma once
// The dot product of two points taken as vectors.
#include "core/model/basic.h"

namespace velk {

inline double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace velk
