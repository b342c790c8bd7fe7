#pragma once
// The JSON forms of the prices of the quote and of the records only they hold.
#include <string_view>
#include <tuple>

#include "core/io/records/field_codecs.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/model/pricing.h"

namespace velk::json {

template <>
struct EnumNames<HoleKind> {
  static constexpr auto names = json::names::hole_kind;
};

template <>
struct Schema<HoleRate> {
  static constexpr std::string_view name = "HoleRate";
  static constexpr auto fields = std::tuple{
      field<&HoleRate::kind>("kind", Req::No, Skip::IfNone),
      field<&HoleRate::diameter>("diameter", Req::No, Skip::IfNone),
      field<&HoleRate::price>("price", Req::Both),
  };
};

template <>
struct Schema<Extra> {
  static constexpr std::string_view name = "Extra";
  static constexpr auto fields = std::tuple{
      field<&Extra::of>("of", Req::Both),
      field<&Extra::name>("name", Req::Both),
      field<&Extra::per>("per", Req::Both),
  };
};

template <>
struct Schema<SerialStep> {
  static constexpr std::string_view name = "SerialStep";
  static constexpr auto fields = std::tuple{
      field<&SerialStep::from>("from", Req::Both),
      field<&SerialStep::work>("work", Req::Both),
  };
};

template <>
struct Schema<Markup> {
  static constexpr std::string_view name = "Markup";
  static constexpr auto fields = std::tuple{
      field<&Markup::of>("of", Req::Both),
      field<&Markup::factor>("factor"),
      field<&Markup::add>("add", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Collection> {
  static constexpr std::string_view name = "Collection";
  static constexpr auto fields = std::tuple{
      field<&Collection::name>("name", Req::Both),
      field<&Collection::material>("material", Req::No, Skip::IfNone),
      field<&Collection::door_material>("door_material", Req::No, Skip::IfNone),
      field<&Collection::edge>("edge", Req::No, Skip::IfNone),
      field<&Collection::door_edge>("door_edge", Req::No, Skip::IfNone),
      field<&Collection::back>("back", Req::No, Skip::IfNone),
      field<&Collection::countertop>("countertop", Req::No, Skip::IfNone),
      field<&Collection::handle>("handle", Req::No, Skip::IfNone),
  };
};

namespace detail {
// A price map with no priced name writes nothing (PriceMapCodec leaves unpriced names out).
inline bool no_prices(const PriceMap& m) {
  for (const auto& [name, price] : m)
    if (price) return false;
  return true;
}
}  // namespace detail

template <>
struct Schema<Pricing> {
  static constexpr std::string_view name = "Pricing";
  static constexpr auto fields = std::tuple{
      field<&Pricing::currency>("currency", Req::No, Skip::IfEmpty),
      field<&Pricing::firm>("firm", Req::No, Skip::IfEmpty),
      field<&Pricing::hardware, PriceMapCodec>("hardware", Req::No,
                                               +[](const Pricing& p) { return detail::no_prices(p.hardware); }),
      field<&Pricing::cutting>("cutting", Req::No, Skip::IfZero),
      field<&Pricing::edging>("edging", Req::No, Skip::IfZero),
      field<&Pricing::drilling>("drilling", Req::No, Skip::IfZero),
      field<&Pricing::grooving>("grooving", Req::No, Skip::IfZero),
      field<&Pricing::assembly>("assembly", Req::No, Skip::IfZero),
      field<&Pricing::overhead>("overhead", Req::No, Skip::IfZero),
      field<&Pricing::profit>("profit", Req::No, Skip::IfZero),
      field<&Pricing::tax>("tax", Req::No, Skip::IfZero),
      field<&Pricing::holes>("holes", Req::No, Skip::IfEmpty),
      field<&Pricing::cutting_curved>("cutting_curved", Req::No, Skip::IfZero),
      field<&Pricing::install, PriceMapCodec>("install", Req::No,
                                              +[](const Pricing& p) { return detail::no_prices(p.install); }),
      field<&Pricing::extras>("extras", Req::No, Skip::IfEmpty),
      field<&Pricing::by_sheets>("by_sheets", Req::No, Skip::IfFalse),
      field<&Pricing::sets>("sets", Req::No, Skip::IfZero),
      field<&Pricing::serial>("serial", Req::No, Skip::IfEmpty),
      field<&Pricing::markups>("markups", Req::No, Skip::IfEmpty),
      field<&Pricing::collections>("collections", Req::No, Skip::IfEmpty),
  };
};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::HoleRate);
VELK_JSON_EXTERN_RECORD(velk::Extra);
VELK_JSON_EXTERN_RECORD(velk::SerialStep);
VELK_JSON_EXTERN_RECORD(velk::Markup);
VELK_JSON_EXTERN_RECORD(velk::Collection);
VELK_JSON_EXTERN_RECORD(velk::Pricing);
