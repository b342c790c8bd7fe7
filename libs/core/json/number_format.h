#pragma once
// Number texts of JSON: how doubles are written into documents and shown in reading errors.
#include <string>

namespace velk::json {

// Appends a double as the writers print it: shortest digits that read back exactly, fixed notation
// while the first digit's exponent lies in -5..15 (2800.0, 12.5, 0.00001), else 1e+16 / 1.5e-7;
// 0.0 and -0.0; NaN and infinities as null.
void append_double(std::string& out, double v);
std::string json_number_text(double v);

// The number inside "floating point `{}`": the writers' form (2.0, 1000.0, 1e+16, 1.5e-7), so a
// message shows a number as the file would hold it; NaN and infinities, which no file holds, as
// NaN, inf and -inf.
std::string found_float_text(double v);

}  // namespace velk::json
