#pragma once
// A project in memory never holds NaN or infinity, so it always saves and loads again: the
// executor refuses a command whose result would hold one (an overflow of a huge position, say).
#include <optional>
#include <string>

#include "core/model/project.h"

namespace velk {

// Where the first number that is not finite sits ("cabinets[0].position"), or none.
std::optional<std::string> first_non_finite(const Project& project);

// Beyond this no size, price or payment is real, and products of such numbers (an area times a
// price, a volume times a density) would overflow into infinity and NaN in sums and lists.
inline constexpr double max_project_number = 1e15;

// Where the first number beyond ±max_project_number (or not finite) sits, or none.
std::optional<std::string> first_unmeasurable(const Project& project);

// The same answer for `after` when `before` is known to hold no such number: a record of the long
// lists (units, countertops, tree objects, moldings) equal to `before`'s at its place is passed
// over, so an edit's check costs what the edit changed.
std::optional<std::string> first_unmeasurable_since(const Project& before, const Project& after);

}  // namespace velk
