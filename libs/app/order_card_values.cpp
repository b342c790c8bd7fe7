/*
 * Turns orders, services and payments into the figures, texts and command parameters that the
 * order card shows and sends. The money starts with a quote of the project, whose total goes into
 * sum_order as the units amount; the service texts and the sum grid then read from that OrderSum.
 * A failed quote travels on as an empty optional, so callers have to handle a missing sum.
 */
#include "app/order_card_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/quote.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

std::optional<OrderSum> project_order_sum(const Project& project) {
  const Result<Quote> quote = quote_project(project);
  if (!quote) return std::nullopt;
  return sum_order(project.order, quote_totals(*quote).total);
}

// The serial is taken from the active document, so `project` must be that document's project or
// the cache would hold a sum under the wrong key. A failed quote is cached too and is not tried
// again until the revision or the serial changes.
std::optional<OrderSum> card_order_sum(const App& app, std::optional<OrderSumCache>& cache, const Project& project) {
  const std::uint64_t serial = active_document(app).serial;
  if (!cache || cache->revision != app.parts_revision || cache->document_serial != serial)
    cache = OrderSumCache{.revision = app.parts_revision, .document_serial = serial, .sum = project_order_sum(project)};
  return cache->sum;
}

std::string money_with_currency(double amount, std::string_view currency) {
  return fmt::format("{} {}", format_money(amount), currency);
}

std::string service_price_text(const Service& service) {
  // A percent service shows no quantity, as its amount does not depend on one.
  if (service.percent) return message_number_text(service.price) + "%";
  return fmt::format("{} × {}", format_money(service.price), message_number_text(service.qty));
}

std::optional<std::string> service_amount_text(const Service& service, const std::optional<OrderSum>& sum) {
  if (!sum) return std::nullopt;
  // The percentage is taken of the units amount, before discount and services: 10 percent of 12345
  // is 1234.5, shown as 1235.
  const double amount = service.percent ? service.price * sum->units / 100 : service.price * service.qty;
  // Rounding a small negative amount such as -0.3 gives -0.0; adding 0.0 makes it a plain zero, so
  // no minus sign is printed.
  return format_money(std::round(amount) + 0.0);
}

std::string current_state_text(const Order& order) {
  return order.states.empty() ? std::string("—") : translate(order.states.back().state);
}

std::string state_history_line(const std::vector<State>& states) {
  std::string line;
  for (const State& s : states) {
    if (!line.empty()) line += "  ·  ";
    line += fmt::format("{} {}", s.date, translate(s.state));
  }
  return line;
}

std::optional<json::Value> service_add_params(const NewService& service) {
  const std::string_view name = trim_white_space(service.name);
  if (name.empty()) return std::nullopt;
  json::Object params;
  params.insert("name", json::Value(name));
  params.insert("price", json::Value(service.price));
  // A percent service is sent with quantity 1 whatever was typed; otherwise the quantity is raised
  // to at least 1, so 0.5 becomes 1 and 4 stays 4.
  params.insert("qty", json::Value(service.percent ? 1.0 : std::max(service.qty, 1.0)));
  params.insert("percent", json::Value(service.percent));
  return json::Value(std::move(params));
}

std::optional<json::Value> payment_add_params(const NewPayment& payment) {
  // Only an amount of exactly zero is refused; a negative one is sent as it is.
  if (payment.amount == 0) return std::nullopt;
  json::Object params;
  params.insert("amount", json::Value(payment.amount));
  params.insert("kind", json::Value(trim_white_space(payment.kind)));
  params.insert("note", json::Value(trim_white_space(payment.note)));
  // A blank date is left out of the parameters, while a blank kind or note is sent as an empty
  // string.
  if (const std::string_view date = trim_white_space(payment.date); !date.empty())
    params.insert("date", json::Value(date));
  return json::Value(std::move(params));
}

std::vector<std::pair<std::string_view, double>> order_sum_rows(const OrderSum& sum) {
  // Negating a discount of 0 gives -0.0, and adding 0.0 turns it into 0; a discount of 500 becomes
  // -500.
  return {{msg("Units"), sum.units},     {msg("Discount"), -sum.discount + 0.0}, {msg("Services"), sum.services},
          {msg("To pay"), sum.total},    {msg("Paid"), sum.paid},                {msg("Left to pay"), sum.debt}};
}

}  // namespace velk
