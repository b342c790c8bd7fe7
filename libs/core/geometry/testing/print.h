#pragma once
// Readable gtest output for the geometry records (test programs only).
#include <ostream>

#include "core/geometry/frames.h"
#include "core/util/number_text.h"

namespace velk {

inline void PrintTo(const Frame& f, std::ostream* os) {
  *os << "{origin " << coords_text(f.origin) << ", x " << coords_text(f.x) << ", y " << coords_text(f.y) << ", z "
      << coords_text(f.z) << "}";
}
inline void PrintTo(const Box& b, std::ostream* os) { *os << "{lo " << coords_text(b.lo) << ", hi " << coords_text(b.hi) << "}"; }

}  // namespace velk
