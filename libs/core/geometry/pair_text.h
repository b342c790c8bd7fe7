#pragma once
// Contour points in messages.
#include <string>

#include "core/model/basic.h"

namespace velk {

// A point as [x, y], each number in its shortest exact form with a decimal point, and in exponent
// form below 1e-4 or from 1e16 up: [100.0, 250.5], [1e-5, 0.0].
std::string exact_pair_text(const Pair& p);

}  // namespace velk
