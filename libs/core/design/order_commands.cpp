/*
 * Carries out the commands that edit the order card and the prices. Each reads its parameters,
 * makes the change and answers null or the index of a new entry. The order commands change
 * project.order in place and then run validate_order over the whole card through `checked`, so an
 * error from the rules comes after the change. set_pricing goes the other way: it refuses unknown
 * keys, patches a copy, applies the hardware prices, runs validate_pricing and only then stores
 * the result.
 */
#include "core/design/order_commands.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/i18n/message.h"
#include "core/design/command_helpers.h"
#include "core/design/order_sums.h"
#include "core/design/params.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/io/records/records_json.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// Adapts read_order, which reads from a source, to the plain value that RecordForm hands over.
Result<Order> read_order_value(const json::Value& value) {
  json::ValueSource src(value);
  return read_order(src);
}

const RecordForm<Order>& order_form() {
  // Static, because callers get a reference that has to outlive the call.
  static constexpr RecordForm<Order> form{serialize_order_value, read_order_value};
  return form;
}

// The reply after the card's rules hold.
Result<json::Value> checked(const Order& order, json::Value reply) {
  VELK_TRY(validate_order(order));
  return reply;
}

// `list` is one of the lists of `order`, so the rules are checked on what is left after the erase.
// Entries behind the removed one move down by one, which changes the index a caller must give for
// them.
template <class T>
Result<json::Value> remove_at(std::vector<T>& list, const Order& order, const json::Value& params) {
  const std::uint64_t index = VELK_TRY(param_whole(params, "index"));
  // An empty list refuses index 0 here too; erasing at or past the end would be undefined.
  if (index >= list.size()) return fail(fmt::format(msg("no item {}"), index));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return checked(order, json::Value());
}

// Entries are written one at a time, and a bad one returns with the earlier ones already in the
// map, so the caller should pass a map it can throw away. Null removes a name, while 0 is an
// accepted price.
Status apply_hardware_changes(PriceMap& hardware, const json::Value& changes) {
  if (!changes.is_object()) return fail(msg("hardware: {name: price per piece, …}"));
  for (const auto& [name, price] : changes.as_object()) {
    if (price.is_null()) {
      hardware.erase(name);
    } else if (price.is_number() && price.as_double() >= 0) {
      hardware[name] = price.as_double();
    } else {
      return fail(fmt::format(msg("hardware “{}”: a price ≥ 0 or null"), name));
    }
  }
  return {};
}

// The rules the prices keep, first failure first: work rates, drilling prices, fitting prices,
// series steps, markups and extras not negative and named.
Status validate_pricing(const Pricing& p) {
  // The text is the name shown in the error, and the array order decides which of several bad
  // rates is reported.
  const std::array<std::pair<std::string_view, double>, 9> rates{{{"cutting", p.cutting},
                                                                  {"edging", p.edging},
                                                                  {"drilling", p.drilling},
                                                                  {"grooving", p.grooving},
                                                                  {"assembly", p.assembly},
                                                                  {"overhead", p.overhead},
                                                                  {"profit", p.profit},
                                                                  {"tax", p.tax},
                                                                  {"cutting_curved", p.cutting_curved}}};
  // `!(value >= 0)` also refuses a value that is not a number, which `value < 0` would let
  // through. The checks below are written the same way.
  for (const auto& [field, value] : rates)
    if (!(value >= 0)) return fail(fmt::format(msg("{}: {} must not be negative"), field, message_number_text(value)));
  // A rate without a diameter passes; a given diameter must be above 0.
  for (const HoleRate& h : p.holes)
    if (!(h.price >= 0) || (h.diameter && !(*h.diameter > 0)))
      return fail(
          fmt::format(msg("holes: price {} must not be negative and the diameter must be positive"), message_number_text(h.price)));
  // An entry that holds no price is let through.
  for (const auto& [name, price] : p.install)
    if (price && !(*price >= 0))
      return fail(fmt::format(msg("install “{}”: {} must not be negative"), name, message_number_text(*price)));
  for (const SerialStep& s : p.serial)
    if (!(s.work >= 0))
      return fail(
          fmt::format(msg("serial: the work factor {} from {} sets must not be negative"), message_number_text(s.work), s.from));
  for (const Markup& m : p.markups)
    if (m.of.empty() || !(m.factor >= 0))
      return fail(fmt::format(msg("markups “{}”: a name or group and a factor ≥ 0 are needed"), m.of));
  for (const Extra& e : p.extras)
    if (e.of.empty() || e.name.empty() || !(e.per >= 0))
      return fail(fmt::format(msg("extras: “{}” for “{}” needs both names and a count ≥ 0"), e.name, e.of));
  return {};
}

// The patch rule drops a key the prices do not have without a word: a misspelt rate would stay
// as it was while the command answered success.
Status check_pricing_keys(const json::Value& params) {
  // Not an error here: there are no keys to go through, and set_pricing goes on to patch_object.
  if (!params.is_object()) return {};
  const json::RecordTable& table = json::RecordOf<Pricing>::table();
  for (const auto& [key, value] : params.as_object()) {
    // For an unknown key field_index gives a number at or past the end of the fields.
    if (table.field_index(key) < table.fields.size()) continue;
    std::vector<std::string> known;
    for (std::string_view k : table.keys) known.push_back(fmt::format("`{}`", k));
    return fail(prefixed("parameters", fmt::format(msg("unknown field `{}`, expected one of {}"), key,
                                                   fmt::join(known, ", "))));
  }
  return {};
}

}  // namespace

Result<json::Value> set_order(Project& project, std::string_view, const json::Value& params) {
  // Presence alone refuses, even with an empty list; the first of the three names found is the one
  // reported.
  for (std::string_view own : {"services", "payments", "states"})
    if (params.find(own) != nullptr) return fail(fmt::format(msg("order.set: {} have their own commands"), own));
  project.order = VELK_TRY(patch_object(project.order, params, "", order_form()));
  return checked(project.order, json::Value());
}

Result<json::Value> add_order_state(Project& project, std::string_view, const json::Value& params) {
  // Trimmed before the empty test, so "   " is refused and " made " is stored as "made".
  const std::string state(trim_white_space(VELK_TRY(param_string(params, "state"))));
  if (state.empty()) return fail(msg("state: a name"));
  project.order.states.push_back(State{state, date_param_or_today(params)});
  return checked(project.order, json::Value());
}

Result<json::Value> add_payment(Project& project, std::string_view, const json::Value& params) {
  const double amount = VELK_TRY(param_number(params, "amount"));
  auto& payments = project.order.payments;
  payments.push_back(Payment{amount, date_param_or_today(params), opt_text(params, "kind"), opt_text(params, "note")});
  // The entry was just appended, so its index is size - 1, the number remove_payment takes until
  // an earlier payment is removed.
  return checked(project.order, number_reply("index", payments.size() - 1));
}

Result<json::Value> remove_payment(Project& project, std::string_view, const json::Value& params) {
  return remove_at(project.order.payments, project.order, params);
}

Result<json::Value> add_service(Project& project, std::string_view, const json::Value& params) {
  Service service = VELK_TRY(read_record(params, read_service, "service"));
  // Done before the card's rules run, so a quantity sent with a percent service, such as 3, is
  // replaced and cannot break the rule on quantities.
  if (service.percent) service.qty = 1;
  auto& services = project.order.services;
  services.push_back(std::move(service));
  return checked(project.order, number_reply("index", services.size() - 1));
}

Result<json::Value> remove_service(Project& project, std::string_view, const json::Value& params) {
  return remove_at(project.order.services, project.order, params);
}

Result<json::Value> set_pricing(Project& project, std::string_view, const json::Value& params) {
  VELK_TRY(check_pricing_keys(params));
  // The later steps work on this copy, so a refusal at any of them leaves project.pricing as it
  // was. `hardware` is named here because its entries are merged by name below.
  Pricing pricing = VELK_TRY(patch_object(project.pricing, params, "hardware", pricing_form()));
  if (const json::Value* hardware = params.find("hardware"))
    VELK_TRY(apply_hardware_changes(pricing.hardware, *hardware));
  VELK_TRY(validate_pricing(pricing));
  project.pricing = std::move(pricing);
  return json::Value();
}

}  // namespace velk
