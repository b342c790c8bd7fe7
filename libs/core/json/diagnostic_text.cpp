/*
 * Writes numbers and frames for use in messages. A frame is put together from four vectors whose
 * components each go through diagnostic_number, so one vector can mix plain and exponent forms.
 */
#include "core/json/diagnostic_text.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/json/number_format.h"

namespace velk::json {

std::string diagnostic_number(double v) {
  const double size = std::fabs(v);
  // Zero is let through by name because its size is below 1e-4 and would otherwise take the
  // exponent form.
  if (!std::isfinite(v) || v == 0 || (size >= 1e-4 && size < 1e16)) return found_float_text(v);
  // Shortest digits in exponent form, as "d.ddde-7" / "de16".
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = s.find('e');
  std::string_view mantissa = s.substr(0, e);
  if (mantissa.find('.') != std::string_view::npos) {
    while (mantissa.back() == '0') mantissa.remove_suffix(1);
    if (mantissa.back() == '.') mantissa.remove_suffix(1);
  }
  // to_chars signs the exponent and pads it to two digits. 1.5e-07 splits into "1.5" and "-07" and
  // comes out as 1.5e-7; 1e+16 comes out as 1e16.
  std::string_view exponent = s.substr(e + 1);
  const bool negative = exponent.front() == '-';
  if (exponent.front() == '+' || negative) exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  std::string out(mantissa);
  out += negative ? "e-" : "e";
  out += exponent;
  return out;
}

std::string frame_diagnostic(const std::array<double, 3>& origin, const std::array<double, 3>& x,
                             const std::array<double, 3>& y, const std::array<double, 3>& z) {
  auto vec = [](const std::array<double, 3>& p) {
    return fmt::format("[{}, {}, {}]", diagnostic_number(p[0]), diagnostic_number(p[1]), diagnostic_number(p[2]));
  };
  return fmt::format("Frame {{ origin: {}, x: {}, y: {}, z: {} }}", vec(origin), vec(x), vec(y), vec(z));
}

}  // namespace velk::json
