/*
 * Maps the prices of the quote to JSON keys, from single rates up to the record that holds them
 * all. The pricing table reaches the other five through its lists of holes, extras, serial steps,
 * markups and collections. Its skip rules also decide whether a project file carries a pricing
 * section at all, so a change there reaches beyond this record.
 */
#pragma once
// The tables of HoleRate, Extra, SerialStep, Markup, Collection, Pricing: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/records/pricing_json.h"

namespace velk::json {

// A rate may leave its kind or diameter open, and the key is then absent; the price is required
// and is written even when it is zero.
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

// The factor is written every time although a document may omit it, while an addition of zero is
// left out.
template <>
struct Schema<Markup> {
  static constexpr std::string_view name = "Markup";
  static constexpr auto fields = std::tuple{
      field<&Markup::of>("of", Req::Both),
      field<&Markup::factor>("factor"),
      field<&Markup::add>("add", Req::No, Skip::IfZero),
  };
};

// Only the name is required. A collection that sets none of the other seven choices writes just
// that key.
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

// Each field here has a skip rule, so untouched prices write no key, and the project then drops
// the whole section. A field without a rule would put "pricing" into every project file. The
// catalogue always writes its pricing key, even around an empty object.
template <>
struct Schema<Pricing> {
  // Reader messages quote this name, as in "invalid type: null, expected struct Pricing".
  static constexpr std::string_view name = "Pricing";
  // The two price maps need their own test: a map holding "Hinge" without a price is not empty,
  // yet it would write an empty object. The plus sign turns each lambda into a plain function
  // pointer.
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
