#pragma once
// The money of the order card: the summary shown to the user and the rules a stored card keeps.
#include "core/design/executor_services.h"
#include "core/model/order.h"
#include "core/model/pricing.h"
#include "core/util/result.h"

namespace velk {

// Every figure is a whole number of money units (halves rounded away from zero).
struct OrderSum {
  double units = 0;
  double discount = 0;
  double services = 0;
  double total = 0;
  double paid = 0;
  double debt = 0;
  bool operator==(const OrderSum&) const = default;
};

// The summary of `order` for the priced units. Each service is rounded on its own before it is
// added, the payments only once as a sum; the discount never exceeds the units. Never fails.
OrderSum sum_order(const Order& order, double units_total);

// Refuses a discount below 0 or a percent outside 0–100, a service without a name, with a
// negative price or a quantity not above 0, and a payment of exactly 0; the first broken rule wins.
Status validate_order(const Order& order);

// The units total of the order card from the quote's sums and the project's percentages, each
// step rounded to a whole unit, halves away from zero.
double order_units_total(const QuoteSums& sums, const Pricing& pricing);

}  // namespace velk
