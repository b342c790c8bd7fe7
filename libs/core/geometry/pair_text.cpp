/*
 * Writes finite doubles with the fewest digits that read back to the same value, joined by commas
 * into a bracketed list; an empty list gives "[]".
 */
#include "core/geometry/pair_text.h"

#include <charconv>
#include <cmath>

namespace velk {

namespace {

std::string exact_number_text(double v) {
  char buf[64];
  double magnitude = std::abs(v);
  // Zero is kept out of this branch, so it comes out as "0.0" or "-0.0".
  if (std::isfinite(v) && v != 0 && (magnitude < 1e-4 || magnitude >= 1e16)) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);  // e.g. "1.5e-05", "1e+16"
    auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = exponent[0] == '-';
    // Skips the sign and leading zeros: "-05" gives "5" and "+16" gives "16". The exponent here is
    // at most -5 or at least 16, so a nonzero digit is always found.
    std::size_t digits = exponent.find_first_not_of("+-0");
    return mantissa + "e" + (negative ? "-" : "") + exponent.substr(digits);
  }
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string exact_coords_text(std::span<const double> coords) {
  std::string text = "[";
  for (std::size_t i = 0; i < coords.size(); ++i) {
    if (i) text += ", ";
    text += exact_number_text(coords[i]);
  }
  return text + "]";
}

std::string exact_pair_text(const Pair& p) { return exact_coords_text(p); }

}  // namespace velk
