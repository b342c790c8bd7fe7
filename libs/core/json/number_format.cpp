/*
 * Turns doubles into JSON number texts. append_double settles non-finite values and zeros itself,
 * then takes the shortest digits and decimal exponent and lays them out in fixed or exponent form.
 * The reading-error form shares that path and differs only for NaN and infinities.
 */
#include "core/json/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace velk::json {

namespace {

// Shortest round-trip digits d1..dn (no leading/trailing zeros) and the exponent of d1.
struct Digits {
  char buf[32];
  int n = 0;
  int exp = 0;
  bool negative = false;
};

// Scientific to_chars without a precision gives the shortest round-trip digits: 2800 becomes
// 2.8e+03, stored as digits 28 with exp 3.
Digits shortest_digits(double v) {
  Digits d;
  char tmp[64];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::scientific);
  std::string_view s(tmp, static_cast<std::size_t>(r.ptr - tmp));
  std::size_t i = 0;
  if (s[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < s.size() && s[i] != 'e'; ++i)
    if (s[i] != '.') d.buf[d.n++] = s[i];
  while (d.n > 1 && d.buf[d.n - 1] == '0') --d.n;
  // from_chars accepts a minus but not a plus, so a plus is stepped over.
  std::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), d.exp);
  return d;
}

// Places the point by exponent: 2800 (digits 28, e 3) gets two zeros and ".0"; 12.5 (125, e 1) is
// split after two digits; 0.00001 (1, e -5) gets four zeros after "0.".
void append_fixed(std::string& out, const Digits& d) {
  const int n = d.n, e = d.exp;
  if (e >= n - 1) {
    out.append(d.buf, static_cast<std::size_t>(n));
    out.append(static_cast<std::size_t>(e - n + 1), '0');
    out += ".0";
  } else if (e >= 0) {
    out.append(d.buf, static_cast<std::size_t>(e + 1));
    out += '.';
    out.append(d.buf + e + 1, static_cast<std::size_t>(n - e - 1));
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out.append(d.buf, static_cast<std::size_t>(n));
  }
}

}  // namespace

void append_double(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (v == 0) {
    out += std::signbit(v) ? "-0.0" : "0.0";
    return;
  }
  Digits d = shortest_digits(v);
  if (d.negative) out += '-';
  if (d.exp >= -5 && d.exp <= 15) {
    append_fixed(out, d);
    return;
  }
  out += d.buf[0];
  if (d.n > 1) {
    out += '.';
    out.append(d.buf + 1, static_cast<std::size_t>(d.n - 1));
  }
  // The exponent is never zero here, as that falls in the fixed range, so its sign alone picks the
  // prefix.
  out += d.exp > 0 ? "e+" : "e-";
  char eb[8];
  auto r = std::to_chars(eb, eb + sizeof eb, std::abs(d.exp));
  out.append(eb, r.ptr);
}

std::string json_number_text(double v) {
  std::string s;
  append_double(s, v);
  return s;
}

std::string found_float_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return json_number_text(v);
}

}  // namespace velk::json
