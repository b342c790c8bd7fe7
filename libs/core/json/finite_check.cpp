/*
 * Tests each double as it is written and keeps the path of the first bad one, built from the
 * levels still open at that moment.
 */
#include "core/json/finite_check.h"

#include <cmath>

#include <fmt/format.h>

namespace velk::json {

void NonFiniteFinder::number(double d) {
  // Counted even when the number is fine, and before path() runs, which subtracts one: at the
  // second element next is 2 and the path says [1].
  element();
  if (!found_ && (!std::isfinite(d) || std::abs(d) > limit_)) found_ = path();
}

std::string NonFiniteFinder::path() const {
  std::string s;
  for (const Level& l : levels_) {
    if (l.array) {
      s += fmt::format("[{}]", l.next - 1);
    } else {
      if (!s.empty()) s += '.';
      s += l.key;
    }
  }
  return s;
}

}  // namespace velk::json
