#pragma once
// Points and frames written into messages: shortest exact numbers that keep a decimal point.
#include <span>
#include <string>

#include "core/model/basic.h"

namespace velk {

// A point as [x, y], each number in its shortest exact form with a decimal point, and in exponent
// form below 1e-4 or from 1e16 up: [100.0, 250.5], [1e-5, 0.0].
std::string exact_pair_text(const Pair& p);

// Any number of coordinates in the same form: [600.0, 400.0, 1e-17].
std::string exact_coords_text(std::span<const double> coords);

}  // namespace velk
