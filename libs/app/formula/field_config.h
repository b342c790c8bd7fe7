#pragma once
// What a number field is, apart from its number: the range it keeps the number in, how fast a drag
// changes it, how many decimals it shows and the texts around the number. Plain data, so the rows
// that carry it are made below the toolkit and the toolkit's field only draws it.
#include <limits>
#include <string_view>

namespace velk {

struct FormulaFieldConfig {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  double speed = 1;       // change per point of pointer travel
  int max_decimals = 2;   // at most this many decimals are shown
  std::string_view prefix;
  bool translate_prefix = true;
  std::string_view suffix;  // always translated
  bool operator==(const FormulaFieldConfig&) const = default;
};

}  // namespace velk
