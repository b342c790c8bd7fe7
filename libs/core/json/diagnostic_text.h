#pragma once
// Texts of enumeration values and frames used inside messages, not in JSON.
#include <array>
#include <string>
#include <string_view>

namespace velk::json {

// A texture's display text is its JSON name (names::texture); a face's diagnostic text is
// capitalised, unlike its JSON names.
inline constexpr std::array<std::string_view, 2> face_diagnostic{"Back", "Front"};

// A number as diagnostics show it: shortest digits that read back, whole values with ".0", and
// the exponent form without a plus sign when the size is 1e16 or more or below 1e-4 (not zero):
// 16.0, 0.0001, 1e16, 1.5e-7, -0.0.
std::string diagnostic_number(double v);

// Frame { origin: [0.0, 0.0, 0.0], x: [1.0, 0.0, 0.0], y: [0.0, 1.0, 0.0], z: [0.0, 0.0, 1.0] }
std::string frame_diagnostic(const std::array<double, 3>& origin, const std::array<double, 3>& x,
                             const std::array<double, 3>& y, const std::array<double, 3>& z);

}  // namespace velk::json
