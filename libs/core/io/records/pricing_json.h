#pragma once
// The JSON forms of the prices of the quote and of the records only they hold.
#include <string_view>
#include <tuple>

#include "core/io/records/field_codecs.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/model/pricing.h"

VELK_JSON_EXTERN_RECORD(velk::HoleRate);
VELK_JSON_EXTERN_RECORD(velk::Extra);
VELK_JSON_EXTERN_RECORD(velk::SerialStep);
VELK_JSON_EXTERN_RECORD(velk::Markup);
VELK_JSON_EXTERN_RECORD(velk::Collection);
VELK_JSON_EXTERN_RECORD(velk::Pricing);

namespace velk::json {

template <>
struct EnumNames<HoleKind> {
  static constexpr auto names = json::names::hole_kind;
};

namespace detail {
// A price map with no priced name writes nothing (PriceMapCodec leaves unpriced names out).
inline bool no_prices(const PriceMap& m) {
  for (const auto& [name, price] : m)
    if (price) return false;
  return true;
}
}  // namespace detail

}  // namespace velk::json

