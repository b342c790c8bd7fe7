/*
 * Pins down the exact texts and JSON that the order card's helpers produce, without an app or a
 * window. Sums are made by sum_order or written out by hand, and parameters are compared as
 * compact JSON text, so a change in rounding, spacing, trimming or number format shows up here.
 */
#include "app/order_card_values.h"

#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"

namespace velk {
namespace {

TEST(OrderCardTexts, ServiceCellsAndTheSumGrid) {
  // An empty order adds no discount or services, so the units amount is the 12345 that the
  // percentage below is taken of.
  const OrderSum sum = sum_order({}, 12345);
  EXPECT_EQ(service_amount_text({"Fitting", 10, 1, true}, sum), "1\u2009235") << "1 234.5 goes away from zero";
  EXPECT_EQ(service_amount_text({"Delivery", 1500, 2, false}, sum), "3\u2009000");
  EXPECT_EQ(service_amount_text({"Delivery", 1500, 2, false}, std::nullopt), std::nullopt);
  EXPECT_EQ(service_price_text({"Fitting", 7.5, 1, true}), "7.5%");
  EXPECT_EQ(service_price_text({"Delivery", 1500, 2, false}), "1\u2009500 × 2");
  // The thousands are set apart by a thin space, U+2009, while the space before the currency is an
  // ordinary one and stays even when the currency is empty.
  EXPECT_EQ(money_with_currency(-1500, ""), "-1\u2009500 ");
  EXPECT_EQ(money_with_currency(250, "UZS"), "250 UZS");

  const auto rows = order_sum_rows(OrderSum{.units = 1000, .discount = 500, .total = 500, .debt = 500});
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1], (std::pair<std::string_view, double>{"Discount", -500}));
  EXPECT_EQ(money_with_currency(order_sum_rows(OrderSum{})[1].second, ""), "0 ") << "no discount is not minus 0";
}

TEST(OrderCardTexts, StatesAndTheirHistory) {
  Order o;
  EXPECT_EQ(current_state_text(o), "—");
  EXPECT_EQ(state_history_line(o.states), "");
  // The state comes first in the braces and the date second, the reverse of the order in the
  // history line.
  o.states = {{"Measured", "2024-05-01"}, {"Prepaid", "2024-05-03"}};
  EXPECT_EQ(current_state_text(o), "Prepaid");
  EXPECT_EQ(state_history_line(o.states), "2024-05-01 Measured  ·  2024-05-03 Prepaid");
}

TEST(OrderCardTexts, TheRowsSendTrimmedValuesAndOnlyWhenTheyMayBeAdded) {
  struct ServiceCase {
    NewService row;
    std::optional<std::string> want;
  };
  // The cases are a name of spaces only, a quantity of 0.5 raised to 1, a percent service whose 7
  // is replaced by 1, and a quantity of 4 that passes unchanged.
  for (const ServiceCase& c : {
           ServiceCase{{"   ", 100, 1, false}, std::nullopt},
           ServiceCase{{"  Delivery ", 100, 0.5, false}, R"({"name":"Delivery","percent":false,"price":100.0,"qty":1.0})"},
           ServiceCase{{"Fitting", 10, 7, true}, R"({"name":"Fitting","percent":true,"price":10.0,"qty":1.0})"},
           ServiceCase{{"Legs", 20, 4, false}, R"({"name":"Legs","percent":false,"price":20.0,"qty":4.0})"},
       }) {
    const std::optional<json::Value> params = service_add_params(c.row);
    // The expected keys stand in alphabetical order, not in the order service_add_params inserts
    // them, and whole numbers keep their ".0".
    EXPECT_EQ(params ? std::optional(json::to_compact(*params)) : std::nullopt, c.want) << c.row.name;
  }
  struct PaymentCase {
    NewPayment row;
    std::optional<std::string> want;
  };
  // A zero amount gives nothing. The second case loses its blank date and has its kind and note
  // trimmed; the third shows that a negative amount passes and that empty texts are still sent.
  for (const PaymentCase& c : {
           PaymentCase{{"2024-05-01", "cash", 0, ""}, std::nullopt},
           PaymentCase{{"  ", " card ", 500, " first "}, R"({"amount":500.0,"kind":"card","note":"first"})"},
           PaymentCase{{" 2024-05-02 ", "", -100, ""}, R"({"amount":-100.0,"date":"2024-05-02","kind":"","note":""})"},
       }) {
    const std::optional<json::Value> params = payment_add_params(c.row);
    EXPECT_EQ(params ? std::optional(json::to_compact(*params)) : std::nullopt, c.want) << c.row.kind;
  }
}

}  // namespace
}  // namespace velk
