#pragma once
// Reading a number that a person typed: an option's value, a start option's list.
#include <optional>
#include <string_view>

namespace velk {

// A whole decimal floating-point text ("3.5", "-2", "+1e3", ".5"); nothing that is not finite.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace velk
