/*
 * Works out the money of an order from the quote's sums. order_units_total turns materials,
 * hardware and work into one price, which sum_order takes as its units and combines with discount,
 * services and payments. validate_order holds the rules for the card itself.
 */
#include "core/design/order_sums.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {
namespace {

// To the nearest whole unit, halves away from zero; a zero is always +0 so no "-0" is shown.
double whole_sum(double v) { return std::round(v) + 0.0; }

double service_cost(const Service& s, double units) {
  return s.percent ? s.price * units / 100 : s.price * s.qty;
}

}  // namespace

OrderSum sum_order(const Order& order, double units_total) {
  OrderSum sum;
  sum.units = whole_sum(units_total);
  // Percent services are taken from the rounded units: 5 % of 34 is 1.7 and counts as 2.
  for (const Service& s : order.services) sum.services += whole_sum(service_cost(s, sum.units));
  double paid = 0;
  for (const Payment& p : order.payments) paid += p.amount;
  sum.paid = whole_sum(paid);
  // Amount and percentage are added before the one rounding: 4 + 10 % of 34 = 7.4 gives 7.
  sum.discount = std::min(whole_sum(order.discount + order.discount_percent * sum.units / 100), sum.units);
  sum.total = sum.units - sum.discount + sum.services;
  // Negative when more was paid than the total.
  sum.debt = sum.total - sum.paid;
  return sum;
}

Status validate_order(const Order& order) {
  // Written as "not within" so that a value that is not a number is refused too.
  if (!(order.discount >= 0) || !(order.discount_percent >= 0 && order.discount_percent <= 100))
    return fail(msg("discount: not negative, percent 0–100"));
  for (const Service& s : order.services) {
    if (trim_white_space(s.name).empty() || !(s.price >= 0) || !(s.qty > 0))
      return fail(fmt::format(msg("service “{}”: a name, a price not negative, a quantity above zero"), s.name));
  }
  for (const Payment& p : order.payments) {
    if (p.amount == 0) return fail(msg("a payment of 0"));
  }
  return {};
}

double order_units_total(const QuoteSums& sums, const Pricing& pricing) {
  const double s = std::round(sums.materials) + std::round(sums.hardware) + std::round(sums.work);
  // Each percentage works on the sum so far: at 10, 20 and 12 %, 23 becomes 25, then 30, then 34.
  const double s1 = s + std::round(pricing.overhead * s / 100);
  const double s2 = s1 + std::round(pricing.profit * s1 / 100);
  return std::round(s2 + std::round(pricing.tax * s2 / 100));
}

}  // namespace velk
