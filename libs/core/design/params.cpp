/*
 * Reads single values out of JSON parameters, and searches built parts for a panel or for the
 * joints of one object. The required readers go through param_value and return an error naming the
 * key. The optional ones do not fail: a value of the wrong kind is treated like a missing one.
 */
#include "core/design/params.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/dates.h"
#include "core/util/number_text.h"

namespace velk {

// The result points into params and must not outlive it. Only presence is checked here; the typed
// readers refuse a value of the wrong kind.
Result<const json::Value*> param_value(const json::Value& params, std::string_view key) {
  const json::Value* v = params.find(key);
  if (v == nullptr) return fail(fmt::format(msg("the “{}” parameter is missing"), key));
  return v;
}

Result<std::string> param_string(const json::Value& params, std::string_view key) {
  const json::Value* v = VELK_TRY(param_value(params, key));
  if (!v->is_string()) return fail(fmt::format(msg("“{}” must be a string"), key));
  return v->as_string();
}

Result<double> param_number(const json::Value& params, std::string_view key) {
  const json::Value* v = VELK_TRY(param_value(params, key));
  if (!v->is_number()) return fail(fmt::format(msg("“{}” must be a number"), key));
  return v->as_double();
}

Result<std::uint64_t> param_whole(const json::Value& params, std::string_view key) {
  const json::Value* v = VELK_TRY(param_value(params, key));
  // The reader keeps the kind as written: only a plain non-negative integer is Unsigned.
  if (v->type() != json::Type::Unsigned) return fail(fmt::format(msg("“{}” must be a whole number ≥ 0"), key));
  return v->as_unsigned();
}

std::uint64_t opt_whole(const json::Value& params, std::string_view key, std::uint64_t fallback) {
  const json::Value* v = params.find(key);
  // A value such as -1 or "5" is not Unsigned and gives the fallback.
  return v != nullptr && v->type() == json::Type::Unsigned ? v->as_unsigned() : fallback;
}

bool opt_flag(const json::Value& params, std::string_view key) {
  const json::Value* v = params.find(key);
  // Only a JSON true counts; 1 or the text "true" gives false.
  return v != nullptr && v->type() == json::Type::Bool && v->as_bool();
}

std::string opt_text(const json::Value& params, std::string_view key, std::string_view fallback) {
  const json::Value* v = params.find(key);
  return v != nullptr && v->is_string() ? v->as_string() : std::string(fallback);
}

Status require_object(const json::Value& params) {
  if (!params.is_object()) return fail(msg("the parameters must be an object"));
  return {};
}

std::string date_param_or_today(const json::Value& params) {
  const json::Value* v = params.find("date");
  return v != nullptr && v->is_string() ? v->as_string() : today_date();
}

std::string prefixed(std::string_view what, std::string_view message) { return fmt::format("{}: {}", what, message); }

// Gives the position of the first match, so the result is meaningful only for this same list of
// parts.
Result<std::size_t> find_part_of_panel(std::span<const BuiltPart> parts, std::uint64_t panel) {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].panel == panel) return i;
  return fail(fmt::format(msg("no panel {}"), panel));
}

std::vector<PlannedFastener> joints_of_object(std::span<const PlannedFastener> planned,
                                              std::span<const BuiltPart> parts, Id object) {
  std::vector<PlannedFastener> kept;
  for (const PlannedFastener& f : planned) {
    const std::size_t a = f.joint.a, b = f.joint.b;
    // The bounds are tested before parts is indexed. Both ends must belong to the object, so a
    // joint between two objects is left out.
    if (a < parts.size() && b < parts.size() && parts[a].object == object && parts[b].object == object)
      kept.push_back(f);
  }
  return kept;
}

}  // namespace velk
