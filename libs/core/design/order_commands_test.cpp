/*
 * Runs order and pricing commands through a project history and compares each reply, null, an
 * index or an error text, with the expected one. After the steps the tests look at the stored card
 * or prices, to see that accepted changes arrived and refused ones left nothing behind. The cases
 * cover the card's entries and rules, the default date, removal from empty lists, and the merging
 * and checking of prices.
 */
#include "core/design/order_commands.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/util/dates.h"

namespace velk {
namespace {

using test::run_steps;
using test::Step;

TEST(OrderCommands, CardEntriesAndTheirRules) {
  ProjectHistory h{test::sample_project()};
  // The steps share one history, so an index depends on the steps before it. The refused payment
  // of 0 takes no place in the list: the next accepted payment answers index 0.
  const std::vector<Step> steps = {
      {"order.set", R"({"client": "Ann", "services": []})", "error: order.set: services have their own commands"},
      {"order.set", R"({"payments": [], "states": []})", "error: order.set: payments have their own commands"},
      {"order.set", R"([1])", "error: the parameters must be an object"},
      {"order.set", R"({"discount": "5"})", "error: parameters: invalid type: string \"5\", expected f64"},
      {"order.set", R"({"discount_percent": 100.01})", "error: discount: not negative, percent 0–100"},
      {"order.set", R"({"client": "Ann", "discount_percent": 100})", "null"},
      {"order.state", R"({"state": "   "})", "error: state: a name"},
      {"order.state", R"({"state": " made ", "date": "soon"})", "null"},
      {"order.payment_add", R"({"amount": 0})", "error: a payment of 0"},
      {"order.payment_add", R"({"amount": "5"})", "error: “amount” must be a number"},
      {"order.payment_add", R"({"amount": 1000, "date": "2026-01-02", "kind": "cash", "note": 5})", R"({"index":0})"},
      {"order.payment_add", R"({"amount": -500, "date": "2026-01-03"})", R"({"index":1})"},
      {"order.service_add", R"({"name": " ", "price": 10})",
       "error: service “ ”: a name, a price not negative, a quantity above zero"},
      {"order.service_add", R"({"name": "Delivery"})", "error: service: missing field `price`"},
      {"order.service_add", R"({"name": "Delivery", "price": 50})", R"({"index":0})"},
      {"order.service_add", R"({"name": "Fitting", "price": 5, "percent": true, "qty": 3})", R"({"index":1})"},
      {"order.service_add", R"(["Lifting", 20, 2])", R"({"index":2})"},
      {"order.service_remove", R"({"index": 3})", "error: no item 3"},
      {"order.service_remove", R"({"index": 0})", "null"},
      {"order.payment_remove", R"({"index": -1})", "error: “index” must be a whole number ≥ 0"},
      {"order.payment_remove", R"({"index": 0})", "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  const Order& o = h.project.order;
  EXPECT_EQ(o.client, "Ann");
  EXPECT_EQ(o.discount_percent, 100);
  // The name was trimmed, while the date "soon" was kept as given: a text is not checked for being
  // a date.
  EXPECT_EQ(o.states, (std::vector<State>{{"made", "soon"}}));
  // Removing index 0 took the payment of 1000 and left the refund, whose kind and note were not
  // given and so are empty.
  EXPECT_EQ(o.payments, (std::vector<Payment>{{-500, "2026-01-03", "", ""}}));
  // Delivery was removed at index 0. Fitting was sent with quantity 3 but counts once, being a
  // percent service; Lifting came as an array, read in the order name, price, quantity.
  EXPECT_EQ(o.services, (std::vector<Service>{{"Fitting", 5, 1, true}, {"Lifting", 20, 2, false}}));
}

TEST(OrderCommands, MissingOrUnreadableDatesAreToday) {
  ProjectHistory h{test::sample_project()};
  // The payment's date is a number, not a text; it raises no error and today is stored instead.
  // The list then holds only index 0, so removing 1 is refused.
  EXPECT_EQ(run_steps(h, {{"order.state", R"({"state": "accepted"})", "null"},
                          {"order.payment_add", R"({"amount": 10, "date": 20260101})", R"({"index":0})"},
                          {"order.payment_remove", R"({"index": 1})", "error: no item 1"}}),
            std::vector<std::string>{});
  EXPECT_EQ(h.project.order.states.at(0).date, today_date());
  EXPECT_EQ(h.project.order.payments.at(0).date, today_date());
}

TEST(OrderCommands, AnEmptyListHasNoItemZero) {
  // Relies on the sample project starting without payments and services.
  ProjectHistory h{test::sample_project()};
  EXPECT_EQ(run_steps(h, {{"order.payment_remove", R"({"index": 0})", "error: no item 0"},
                          {"order.service_remove", R"({"index": 0})", "error: no item 0"}}),
            std::vector<std::string>{});
}

TEST(PricingSet, HardwareChangesAndTheChecks) {
  Project p = test::sample_project();
  // Two prices to start from: the last step removes Hinge and does not mention Handle, which has
  // to survive.
  p.pricing.hardware = {{"Hinge", 3.5}, {"Handle", 2}};
  ProjectHistory h{p};
  // Only the last step is accepted. A text for `cutting` fails while the record is read, so its
  // error speaks of the type and not of a negative rate.
  const std::vector<Step> steps = {
      {"pricing.set", R"({"tax": -5})", "error: tax: -5 must not be negative"},
      {"pricing.set", R"({"cutting_curved": -0.5})", "error: cutting_curved: -0.5 must not be negative"},
      {"pricing.set", R"({"hardware": [1]})", "error: hardware: {name: price per piece, …}"},
      {"pricing.set", R"({"hardware": {"Hinge": -1}})", "error: hardware “Hinge”: a price ≥ 0 or null"},
      {"pricing.set", R"({"hardware": {"Hinge": "1"}})", "error: hardware “Hinge”: a price ≥ 0 or null"},
      {"pricing.set", R"({"holes": [{"price": 1, "diameter": 0}]})",
       "error: holes: price 1 must not be negative and the diameter must be positive"},
      {"pricing.set", R"({"install": {"Hinge": -2}})", "error: install “Hinge”: -2 must not be negative"},
      {"pricing.set", R"({"serial": [{"from": 5, "work": -0.1}]})",
       "error: serial: the work factor -0.1 from 5 sets must not be negative"},
      {"pricing.set", R"({"markups": [{"of": "", "factor": 2}]})",
       "error: markups “”: a name or group and a factor ≥ 0 are needed"},
      {"pricing.set", R"({"extras": [{"of": "Hinge", "name": "", "per": 1}]})",
       "error: extras: “” for “Hinge” needs both names and a count ≥ 0"},
      {"pricing.set", R"({"cutting": "x"})", "error: parameters: invalid type: string \"x\", expected f64"},
      {"pricing.set", R"("tax")", "error: the parameters must be an object"},
      {"pricing.set", R"({"currency": "so'm", "tax": 12, "hardware": {"Hinge": null, "Leg": 1.25}})", "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  EXPECT_EQ(h.project.pricing.currency, "so'm");
  EXPECT_EQ(h.project.pricing.tax, 12);
  // Null erased Hinge, Leg was added, and Handle kept its 2 because hardware changes are merged by
  // name instead of replacing the map.
  EXPECT_EQ(h.project.pricing.hardware, (PriceMap{{"Handle", 2}, {"Leg", 1.25}}));
}

}  // namespace
}  // namespace velk
