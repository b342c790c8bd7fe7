/*
 * Maps the order card and the lists it holds to JSON keys. The order table contains the other
 * three records through its services, payments and states, so each entry of those lists is read
 * and written by its own table. Keys follow the order of the tables.
 */
#pragma once
// The tables of Service, Payment, State, Order: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/records/order_json.h"

namespace velk::json {

// The quantity may be missing on reading but is always written; percent appears only when it is
// true.
template <>
struct Schema<Service> {
  static constexpr std::string_view name = "Service";
  static constexpr auto fields = std::tuple{
      field<&Service::name>("name", Req::Both),
      field<&Service::price>("price", Req::Both),
      field<&Service::qty>("qty"),
      field<&Service::percent>("percent", Req::No, Skip::IfFalse),
  };
};

// The amount is written even when zero. The date has no skip rule, so it also stays in the text
// when nothing was entered.
template <>
struct Schema<Payment> {
  static constexpr std::string_view name = "Payment";
  static constexpr auto fields = std::tuple{
      field<&Payment::amount>("amount", Req::Both),
      field<&Payment::date>("date"),
      field<&Payment::kind>("kind", Req::No, Skip::IfEmpty),
      field<&Payment::note>("note", Req::No, Skip::IfEmpty),
  };
};

template <>
struct Schema<State> {
  static constexpr std::string_view name = "State";
  static constexpr auto fields = std::tuple{
      field<&State::state>("state", Req::Both),
      field<&State::date>("date"),
  };
};

// Every field is optional and has a skip rule, so an order with only a note writes that single
// key. A field added without a rule would appear in each order that is written.
template <>
struct Schema<Order> {
  static constexpr std::string_view name = "Order";
  static constexpr auto fields = std::tuple{
      field<&Order::number>("number", Req::No, Skip::IfEmpty),
      field<&Order::client>("client", Req::No, Skip::IfEmpty),
      field<&Order::phone>("phone", Req::No, Skip::IfEmpty),
      field<&Order::address>("address", Req::No, Skip::IfEmpty),
      field<&Order::manager>("manager", Req::No, Skip::IfEmpty),
      field<&Order::accepted>("accepted", Req::No, Skip::IfEmpty),
      field<&Order::due>("due", Req::No, Skip::IfEmpty),
      field<&Order::note>("note", Req::No, Skip::IfEmpty),
      field<&Order::discount>("discount", Req::No, Skip::IfZero),
      field<&Order::discount_percent>("discount_percent", Req::No, Skip::IfZero),
      field<&Order::services>("services", Req::No, Skip::IfEmpty),
      field<&Order::payments>("payments", Req::No, Skip::IfEmpty),
      field<&Order::states>("states", Req::No, Skip::IfEmpty),
  };
};

}  // namespace velk::json
