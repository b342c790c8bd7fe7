/*
 * Shared input checks and message prefixes for units. Each check returns an empty Status on
 * success or a failure whose text holds the offending numbers, and stops at the first offence. The
 * two prefix functions wrap a message with the id and name of its cabinet or corner unit.
 */
#include "core/parts/units/unit_checks.h"

#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/number_text.h"

namespace velk {

std::string cabinet_error(const Cabinet& cab, std::string_view message) {
  return fmt::format(msg("cabinet {} “{}”: {}"), cab.id, cab.name, message);
}

std::string corner_unit_error(const Corner& corner, std::string_view message) {
  return fmt::format(msg("corner unit {} “{}”: {}"), corner.id, corner.name, message);
}

Status check_unit_size(double width, double height, double depth) {
  for (double v : {width, height, depth}) {
    // Zero and negative sizes pass here, and so does NaN, for which both comparisons are false;
    // 99.9 is refused and 100 passes.
    if (v > 0 && v < 100)
      return fail(fmt::format(
          msg("size {}×{}×{}: this looks like centimetres or metres; sizes are millimetres (a 60 cm unit is 600)"),
          message_number_text(width), message_number_text(height), message_number_text(depth)));
  }
  return {};
}

Status check_count(std::string_view what, std::size_t count, std::size_t limit) {
  if (count > limit) return fail(fmt::format(msg("too many {}: {} (at most {})"), what, count, limit));
  return {};
}

Status check_finite(std::span<const NamedValue> values) {
  for (const auto& [name, v] : values)
    if (!std::isfinite(v)) return fail(fmt::format(msg("{} is not a finite number: {}"), name, message_number_text(v)));
  return {};
}

Status check_finite_list(std::string_view what, std::span<const double> values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!std::isfinite(values[i]))
      return fail(fmt::format(msg("{} {} is not a finite number: {}"), what, i, message_number_text(values[i])));
  return {};
}

// The sign does not matter: -270 leaves -0, which equals 0. There is no tolerance, so 90.001 is
// not a quarter turn.
bool is_quarter_turn(double degrees) { return std::fmod(degrees, 90.0) == 0; }

}  // namespace velk
