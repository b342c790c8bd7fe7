#pragma once
// Checks and message prefixes shared by the unit builders.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/cabinet.h"
#include "core/model/corner.h"
#include "core/util/result.h"

namespace velk {

// Limits on the counts that drive the builders' loops, far above any real furniture, so that a
// crafted file can neither hang the builder nor exhaust memory.
inline constexpr std::size_t max_unit_doors = 100;
inline constexpr std::size_t max_unit_items = 1000;  // shelves, partitions, drawers, cut-outs

// "cabinet {id} “{name}”: {message}"
std::string cabinet_error(const Cabinet& cab, std::string_view message);

// "corner unit {id} “{name}”: {message}"
std::string corner_unit_error(const Corner& corner, std::string_view message);

// Refuses a unit size above 0 and below 100, which must have been given in centimetres or metres.
Status check_unit_size(double width, double height, double depth);

// Refuses more than `limit` of a counted thing ("doors", "shelves", ...).
Status check_count(std::string_view what, std::size_t count, std::size_t limit);

// A named number of a record, for the finiteness check.
using NamedValue = std::pair<std::string_view, double>;

// Refuses the first value that is NaN or infinite, naming it.
Status check_finite(std::span<const NamedValue> values);
inline Status check_finite(std::initializer_list<NamedValue> values) {
  return check_finite(std::span(values.begin(), values.size()));
}

// Refuses the first entry of a list that is NaN or infinite: "{what} {index}".
Status check_finite_list(std::string_view what, std::span<const double> values);

// A floating-point remainder by 90 of exactly 0 (NaN and infinities fail).
bool is_quarter_turn(double degrees);

}  // namespace velk
