/*
 * Pins the arithmetic of an order card and the rules for accepting one. Tables of cases fill an
 * Order and compare the whole result of sum_order, the first error of validate_order or the total
 * of order_units_total with exact expected values. Two separate tests cover what a table would
 * hide: a negative discount passing through the sum, and the sign of a zero. The sums take cards
 * that validation would refuse, so the two functions are tested apart.
 */
#include "core/design/order_sums.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

Service ordinary(std::string name, double price, double qty = 1) { return Service{std::move(name), price, qty, false}; }
// Here the price is a percentage of the units, not money: percent("Fitting", 2.5) on units of 1001
// gives 25.025, which rounds to 25.
Service percent(std::string name, double price) { return Service{std::move(name), price, 1, true}; }
Payment payment(double amount) { return Payment{amount, "2026-01-01", "cash", ""}; }

// The cases pin where rounding happens. Services round one by one, so two of 0.5 give 1 + 1 = 2,
// while payments round after adding, so two of 100.4 give 200.8 and then 201, not 200. The
// discount is the fixed sum plus the percentage, capped to the units: 100 + 950 becomes 1000, and
// the service of 300 stays payable. The cap also works below zero: units of -2.5 round to -3,
// which pulls a discount of 0 down to -3 and leaves a total of 0.
TEST(SumOrder, RoundsEachFigureByItsOwnRule) {
  struct Case {
    const char* what;
    double units_total;
    double discount, discount_percent;
    std::vector<Service> services;
    std::vector<Payment> payments;
    OrderSum want;  // units, discount, services, total, paid, debt
  };
  const Case cases[] = {
      {"percent discount on the rounded units", 10000.4, 0, 5, {}, {}, {10000, 500, 0, 9500, 0, 9500}},
      {"discount capped to the units", 1000, 100, 95, {ordinary("Delivery", 300)}, {}, {1000, 1000, 300, 300, 0, 300}},
      {"percent service rounded on its own", 1001, 0, 0, {percent("Fitting", 2.5)}, {}, {1001, 0, 25, 1026, 0, 1026}},
      {"each half service rounds up", 0, 0, 0, {ordinary("A", 0.5), ordinary("B", 0.5)}, {}, {0, 0, 2, 2, 0, 2}},
      {"ordinary service is price times quantity", 500, 0, 0, {ordinary("Lifting", 12.5, 3)}, {}, {500, 0, 38, 538, 0, 538}},
      {"payments rounded once as a sum", 500, 0, 0, {}, {payment(100.4), payment(100.4)}, {500, 0, 0, 500, 201, 299}},
      {"nothing on the card", 1234.5, 0, 0, {}, {}, {1235, 0, 0, 1235, 0, 1235}},
      {"halves away from zero below zero", -2.5, 0, 0, {}, {payment(-50)}, {-3, -3, 0, 0, -50, 50}},
      {"overpaid card has a negative debt", 100, 10, 0, {}, {payment(150)}, {100, 10, 0, 90, 150, -60}},
  };
  for (const Case& c : cases) {
    Order order;
    order.discount = c.discount;
    order.discount_percent = c.discount_percent;
    order.services = c.services;
    order.payments = c.payments;
    // The whole struct is compared, so a case fails if a single figure differs, and its label
    // tells which rule broke.
    EXPECT_EQ(sum_order(order, c.units_total), c.want) << c.what;
  }
}

// The cap works from above only: -20.4 rounds to -20 and raises the total to 100 + 20 = 120.
TEST(SumOrder, ANegativeDiscountIsNotRaisedToZero) {
  Order order;
  order.discount = -20.4;  // only validate_order refuses it; the sum shows what the card holds
  OrderSum sum = sum_order(order, 100);
  EXPECT_EQ(sum.discount, -20);
  EXPECT_EQ(sum.total, 120);
}

TEST(SumOrder, ZeroFiguresAreNeverNegativeZero) {
  Order order;
  order.payments = {payment(-0.2)};
  OrderSum sum = sum_order(order, -0.4);
  // -0.0 == 0.0 is true, so an equality check could not see the difference; signbit can. Both
  // inputs, -0.4 and -0.2, would round to -0.0 without further care.
  for (double v : {sum.units, sum.discount, sum.services, sum.total, sum.paid, sum.debt})
    EXPECT_FALSE(std::signbit(v)) << v;
}

TEST(ValidateOrder, RefusesTheFirstBrokenRule) {
  // NaN compares false with everything, so a rule written as "below 0 or above 100" would let it
  // through; one case pins that it is refused.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double discount, discount_percent;
    std::vector<Service> services;
    std::vector<Payment> payments;
    std::string want;  // empty: accepted
  };
  // The order of the checks is discount, services, payments, and among the services the first bad
  // one is named. Limits are tested on both sides: 100 percent and a price of 0 pass, 100.01 and a
  // quantity of 0 do not. A negative payment passes, only an exact 0 is refused.
  const Case cases[] = {
      {"an empty card", 0, 0, {}, {}, ""},
      {"percent 100 is the limit", 50, 100, {ordinary("Delivery", 0)}, {payment(-50)}, ""},
      {"percent above 100", 0, 100.01, {}, {}, "discount: not negative, percent 0–100"},
      {"negative percent", 0, -1, {}, {}, "discount: not negative, percent 0–100"},
      {"percent not a number", 0, nan, {}, {}, "discount: not negative, percent 0–100"},
      {"negative discount", -0.01, 0, {}, {}, "discount: not negative, percent 0–100"},
      {"discount wins over services", -1, 0, {ordinary("", 1)}, {payment(0)}, "discount: not negative, percent 0–100"},
      {"blank service name kept as stored", 0, 0, {ordinary(" \t ", 10)}, {},
       "service “ \t ”: a name, a price not negative, a quantity above zero"},
      {"negative price", 0, 0, {ordinary("Delivery", -1)}, {},
       "service “Delivery”: a name, a price not negative, a quantity above zero"},
      {"zero quantity, after a good service", 0, 0, {ordinary("Fitting", 5), ordinary("Lifting", 5, 0)}, {},
       "service “Lifting”: a name, a price not negative, a quantity above zero"},
      {"services before payments", 0, 0, {ordinary("Lifting", 5, -2)}, {payment(0)},
       "service “Lifting”: a name, a price not negative, a quantity above zero"},
      {"a payment of exactly 0", 0, 0, {}, {payment(10), payment(0)}, "a payment of 0"},
  };
  for (const Case& c : cases) {
    Order order;
    order.discount = c.discount;
    order.discount_percent = c.discount_percent;
    order.services = c.services;
    order.payments = c.payments;
    Status got = validate_order(order);
    // The text after << is evaluated only when the check fails, so error() is not called on an
    // accepted order.
    if (c.want.empty())
      EXPECT_TRUE(got.has_value()) << c.what << ": " << got.error();
    else
      EXPECT_EQ(got.has_value() ? std::string("accepted") : got.error(), c.want) << c.what;
  }
}

TEST(OrderUnits, EachStepRoundedHalfAwayFromZero) {
  struct Case {
    QuoteSums sums;
    double overhead, profit, tax, want;
  };
  // The percentages build on one another: 10, 20 and 12 on 1000 give 1478, where their plain sum
  // of 42 percent would give 1420.
  const Case cases[] = {
      {{100.4, 50.5, 0.2}, 0, 0, 0, 151},   // 100 + 51 + 0
      {{1000, 0, 0}, 10, 20, 12, 1478},     // 1100, 1320, 1320 + 158
      {{333, 0, 0}, 1.5, 0, 0, 338},        // 333 + round(4.995)
      {{0, 0, 0}, 50, 50, 50, 0},
  };
  for (const Case& c : cases) {
    Pricing p;
    p.overhead = c.overhead, p.profit = c.profit, p.tax = c.tax;
    EXPECT_EQ(order_units_total(c.sums, p), c.want);
  }
}

}  // namespace
}  // namespace velk
