#include "core/json/diagnostic_text.h"

#include <charconv>
#include <cmath>

#include "core/json/number_format.h"

namespace velk::json {

std::string diagnostic_number(double v) {
  const double size = std::fabs(v);
  if (!std::isfinite(v) || v == 0 || (size >= 1e-4 && size < 1e16)) return found_float_text(v);
  // Shortest digits in exponent form, as "d.ddde-7" / "de16".
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, r.ptr);
  const std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (exponent[0] == '+') exponent.erase(0, 1);
  const bool negative = exponent[0] == '-';
  if (negative) exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "e" + (negative ? "-" : "") + exponent;
}

std::string frame_diagnostic(const std::array<double, 3>& origin, const std::array<double, 3>& x,
                             const std::array<double, 3>& y, const std::array<double, 3>& z) {
  auto vec = [](const std::array<double, 3>& p) {
    return "[" + diagnostic_number(p[0]) + ", " + diagnostic_number(p[1]) + ", " + diagnostic_number(p[2]) + "]";
  };
  return "Frame { origin: " + vec(origin) + ", x: " + vec(x) + ", y: " + vec(y) + ", z: " + vec(z) + " }";
}

}  // namespace velk::json
