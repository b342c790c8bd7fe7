#pragma once
// The pieces of the model check's messages: the two rounded number forms.
#include <string>

#include <fmt/format.h>

#include "core/parts/built_part.h"

namespace velk {

// Exactly one decimal; an exact half goes to the even neighbour (0.25 gives 0.2).
inline std::string one_decimal(double v) { return fmt::format("{:.1f}", v); }

// A whole number; an exact half goes to the even neighbour (12.5 gives 12, 37.5 gives 38).
inline std::string whole_number(double v) { return fmt::format("{:.0f}", v); }

}  // namespace velk
