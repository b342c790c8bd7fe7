#include "core/util/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velk {

namespace {
std::string non_finite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-inf" : "inf";
}
}  // namespace

std::string message_number_text(double v) {
  if (!std::isfinite(v)) return non_finite(v);
  if (v == 0) return "0";
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string point_dump_text(double v) {
  if (!std::isfinite(v)) return non_finite(v);
  char buf[400];
  const double size = std::fabs(v);
  if (v != 0 && (size < 1e-4 || size >= 1e16)) {
    // Shortest digits in exponent form, without a plus sign or leading zeros: 1e16, 1.5e-7.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    std::string_view exponent = s.substr(e + 1);
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '+' || negative) exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    std::string out(s.substr(0, e));
    out += negative ? "e-" : "e";
    out += exponent;
    return out;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

std::string coords_text(std::span<const double> v) {
  std::string s = "[";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) s += ", ";
    s += point_dump_text(v[i]);
  }
  return s + "]";
}

std::string fixed_text(double v, int decimals) {
  if (!std::isfinite(v)) return non_finite(v);
  decimals = std::clamp(decimals, 0, max_fixed_decimals);
  double scale = std::pow(10.0, decimals);
  double scaled = v * scale;
  // From 2^52 on a double has no fraction left to round, and scaling a huge value could overflow:
  // such values are written as they are.
  double r = std::abs(scaled) < 0x1p52 ? std::round(scaled) / scale : v;  // halves away from zero
  if (r == 0) r = 0;  // drops the sign of a negative zero
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

}  // namespace velk
