#pragma once
// Money, areas, lengths and weights shown to a user: rounded to hundredths, with the current
// language's decimal mark (a point in English, a comma in Russian and Uzbek).
#include <span>
#include <string>

namespace velk {

// Rounded to hundredths (halves away from zero); a whole result has no fraction ("3", "-12"),
// any other exactly two decimals ("1,50"). Never digit grouping, an exponent or "-0".
std::string money_text_comma(double x);

// money_text_comma with a decimal point in English.
std::string money_text(double x);

// The three fields of a material-usage row that the totals read.
struct MaterialUsageRow {
  double quantity = 0;    // to buy, with the usage factor
  double unit_price = 0;
  double weight = 0;
  bool operator==(const MaterialUsageRow&) const = default;
};

struct UsageTotals {
  double price = 0;
  double weight = 0;
  bool operator==(const UsageTotals&) const = default;
};

// Each row's cost (quantity × unit price) and weight are rounded to hundredths before they are
// added; the sums are not rounded again.
UsageTotals usage_totals(std::span<const MaterialUsageRow> rows);

}  // namespace velk
