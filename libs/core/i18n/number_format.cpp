/*
 * Rounds amounts to hundredths and writes them with a comma, which money_text turns into a point
 * for English. The usage totals apply the same rounding to each row.
 */
#include "core/i18n/number_format.h"

#include <algorithm>
#include <cmath>

#include "core/i18n/language.h"
#include "core/util/number_text.h"

namespace velk {

namespace {
// std::round takes halves away from zero: 0.125 becomes 12.5, then 13, then 0.13.
double round_to_hundredths(double x) { return std::round(x * 100) / 100; }
}  // namespace

std::string money_text_comma(double x) {
  double r = round_to_hundredths(x);
  if (!std::isfinite(r)) return message_number_text(r);
  // Tested after rounding, so 2.004 counts as whole and gives "2".
  if (r - std::trunc(r) == 0) return fixed_text(r, 0);  // fixed_text never writes "-0"
  std::string text = fixed_text(r, 2);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string money_text(double x) {
  std::string text = money_text_comma(x);
  if (language() == Language::En) std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

UsageTotals usage_totals(std::span<const MaterialUsageRow> rows) {
  UsageTotals totals;
  for (const MaterialUsageRow& row : rows) {
    totals.price += round_to_hundredths(row.quantity * row.unit_price);
    totals.weight += round_to_hundredths(row.weight);
  }
  return totals;
}

}  // namespace velk
