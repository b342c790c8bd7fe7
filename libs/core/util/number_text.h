#pragma once
// Number texts for messages: the one place that turns doubles into the words users read.
#include <initializer_list>
#include <span>
#include <string>

namespace velk {

// Shortest decimal that reads back to the same double, never an exponent, no trailing ".0":
// 600, 16.5, 0.0001. A zero (either sign) is "0"; non-finite values are "NaN", "inf", "-inf".
std::string message_number_text(double v);

// The dump form of points, boxes and records: the same shortest digits, a whole number keeping a
// decimal point (600.0, 16.5, -0.0), and the exponent form without a plus sign from 1e16 up or
// below 1e-4 (1e16, 1.5e-7).
std::string point_dump_text(double v);

// Coordinates in square brackets, each in point form: [600.0, 400.0, 16.0].
std::string coords_text(std::span<const double> v);
inline std::string coords_text(std::initializer_list<double> v) { return coords_text(std::span(v.begin(), v.size())); }

// Exactly `decimals` decimals (0 to max_fixed_decimals), halves rounded away from zero; never "-0" / "-0.0".
std::string fixed_text(double v, int decimals);

inline constexpr int max_fixed_decimals = 40;

}  // namespace velk
