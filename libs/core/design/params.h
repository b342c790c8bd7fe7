#pragma once
// How command handlers read their named parameters, with the standard messages, and the small
// lookups several handlers share. Parameters that are not a JSON object behave as one without keys.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/json/value.h"
#include "core/model/basic.h"
#include "core/util/result.h"

namespace velk {

// The value under the key, of any type; never null on success.
Result<const json::Value*> param_value(const json::Value& params, std::string_view key);
// A JSON text, used unchanged.
Result<std::string> param_string(const json::Value& params, std::string_view key);
// Any JSON number: whole, negative whole or fractional.
Result<double> param_number(const json::Value& params, std::string_view key);
// Only a number written as a non-negative integer (no fraction, no exponent).
Result<std::uint64_t> param_whole(const json::Value& params, std::string_view key);

// Optional parameters: anything but the accepted JSON kind gives the default.
std::uint64_t opt_whole(const json::Value& params, std::string_view key, std::uint64_t fallback = 0);
bool opt_flag(const json::Value& params, std::string_view key);
std::string opt_text(const json::Value& params, std::string_view key, std::string_view fallback = {});

// The parameters as a whole, for handlers that merge them or need named keys.
Status require_object(const json::Value& params);

// The `date` parameter when it is a JSON text (whatever it says), else today's UTC date.
std::string date_param_or_today(const json::Value& params);

// "{what}: {message}": a record reader's message behind the name of what was read.
std::string prefixed(std::string_view what, std::string_view message);

// The index of the first part built from the free panel with that id; else "no panel {}".
Result<std::size_t> find_part_of_panel(std::span<const BuiltPart> parts, std::uint64_t panel);

// The planned fasteners whose two parts both belong to that object, in order.
std::vector<PlannedFastener> joints_of_object(std::span<const PlannedFastener> planned,
                                              std::span<const BuiltPart> parts, Id object);

}  // namespace velk
