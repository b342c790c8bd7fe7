#pragma once
// The customer's quote: one line per priced object (materials, hardware, work), the totals with
// overhead, profit and tax, the totals spread back over the lines, and money texts.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

struct QuoteLine {
  std::string name;  // "Name × n" for n sets
  std::array<double, 3> size{0, 0, 0};
  double materials = 0;  // boards, facings, edge banding
  double hardware = 0;   // hardware, accessories, moldings
  double work = 0;       // cutting, edging, drilling, grooving, installation, assembly
  Id object = 0;
  bool operator==(const QuoteLine&) const = default;
};

struct Quote {
  std::vector<QuoteLine> lines;
  Pricing pricing;
  Order order;
  bool operator==(const Quote&) const = default;
};

// Whole numbers.
struct QuoteTotals {
  double materials = 0, hardware = 0, work = 0, subtotal = 0, overhead = 0, profit = 0, tax = 0, total = 0;
  bool operator==(const QuoteTotals&) const = default;
};

// One line's share of the rounded totals; whole numbers.
struct SpreadRow {
  double materials = 0, hardware = 0, work = 0, sum = 0, total = 0;
  bool operator==(const SpreadRow&) const = default;
};

// A whole-sheet count nests every set of the order; above this many parts of one material a
// single set is nested and its sheets counted once per set, so a huge `sets` cannot stall a quote.
inline constexpr std::size_t max_sheet_nest_parts = 3000;

// Fails with the parts builder's or the fastener plan's message, or when an amount or a total is
// not a finite number.
Result<Quote> quote_project(const Project& project);

QuoteTotals quote_totals(const Quote& quote);

std::vector<SpreadRow> spread_quote_totals(const Quote& quote);

// `amount` spread over the values in proportion, each share rounded down and the rest handed out
// a unit at a time by the largest remainders. A share that is not a finite number counts as 0.
std::vector<double> apportion_rounded(std::span<const double> values, double amount);
std::vector<double> apportion_rounded(std::span<const QuoteLine> lines, const std::function<double(const QuoteLine&)>& key,
                                      double amount);

// Rounded to a whole number, digits in groups of three joined by thin spaces (U+2009), "-" in
// front of a negative amount: "1 234 567", "-1 500", "0".
std::string format_money(double amount);

}  // namespace velk
