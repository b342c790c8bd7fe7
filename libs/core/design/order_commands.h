#pragma once
// The order card's commands and the prices of the quote. Every order command ends with the
// card's own rules, so a card that breaks them in any field refuses the change.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// order.set {...card fields}: services, payments and states have their own commands.
Result<json::Value> set_order(Project& project, std::string_view name, const json::Value& params);
// order.state {state, date?}: appended; the last one is the current state.
Result<json::Value> add_order_state(Project& project, std::string_view name, const json::Value& params);
// order.payment_add {amount, date?, kind?, note?} → {index}: a negative amount is a refund.
Result<json::Value> add_payment(Project& project, std::string_view name, const json::Value& params);
// order.payment_remove {index}.
Result<json::Value> remove_payment(Project& project, std::string_view name, const json::Value& params);
// order.service_add {name, price, qty?, percent?} → {index}: a percent service counts once.
Result<json::Value> add_service(Project& project, std::string_view name, const json::Value& params);
// order.service_remove {index}.
Result<json::Value> remove_service(Project& project, std::string_view name, const json::Value& params);

// pricing.set {...fields, hardware?: {name: price or null}}: hardware prices change one by one,
// the rest through the record's JSON form; the changed prices must all be non-negative.
Result<json::Value> set_pricing(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
