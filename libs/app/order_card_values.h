#pragma once
// What the order card and the Orders window show of an order, apart from drawing it: the states an
// order moves through, the money figures of a project, the texts of the card's rows and the
// parameters its rows send. Texts are English (translated where shown) except the data.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/order_edit.h"
#include "core/i18n/message.h"
#include "core/json/value.h"
#include "core/model/project.h"

namespace velk {

struct App;

// The states of an order, stored by these English keys; the last one of `states` is current.
inline constexpr std::array<std::string_view, 8> order_states = {
    msg("Measured"), msg("Design agreed"), msg("Prepaid"), msg("In production"),
    msg("Ready"),    msg("Delivered"),     msg("Installed"), msg("Closed")};

// The project's quote total as the units amount of its order; none when the quote fails.
std::optional<OrderSum> project_order_sum(const Project& project);
// The active project's sum, worked out again only after the parts were rebuilt or the tab changed;
// `cache` is a copy of the App's, stored again when the card's frame is applied.
std::optional<OrderSum> card_order_sum(const App& app, std::optional<OrderSumCache>& cache, const Project& project);

// "1 234 " followed by the currency (an empty currency leaves the space).
std::string money_with_currency(double amount, std::string_view currency);
// A percent service "10%", else "1 500 × 2".
std::string service_price_text(const Service& service);
// The service's own amount as the sum adds it up; none while the sum is unknown.
std::optional<std::string> service_amount_text(const Service& service, const std::optional<OrderSum>& sum);
// The last state translated, "—" for none.
std::string current_state_text(const Order& order);
// "date state  ·  date state", oldest first, states translated; empty for none.
std::string state_history_line(const std::vector<State>& states);

// The parameters of the rows' "Add"; none while the row's button is disabled.
std::optional<json::Value> service_add_params(const NewService& service);
std::optional<json::Value> payment_add_params(const NewPayment& payment);

// The sum grid: English labels and amounts, the discount negated (never "-0").
std::vector<std::pair<std::string_view, double>> order_sum_rows(const OrderSum& sum);

}  // namespace velk
