#pragma once
// The tables of Wing, Cutout, Countertop, Corner: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/units/countertop_json.h"

namespace velk::json {

template <>
struct Schema<Wing> {
  static constexpr std::string_view name = "Wing";
  static constexpr auto fields = std::tuple{
      field<&Wing::side>("side", Req::Both),
      field<&Wing::length>("length", Req::Both),
      field<&Wing::width>("width", Req::Both),
      field<&Wing::radius>("radius", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Cutout> {
  static constexpr std::string_view name = "Cutout";
  static constexpr auto fields = std::tuple{
      field<&Cutout::kind>("kind"),
      field<&Cutout::center>("center", Req::Both),
      field<&Cutout::size>("size", Req::No, Skip::IfNone),
      field<&Cutout::diameter>("diameter", Req::No, Skip::IfNone),
      field<&Cutout::radius>("radius", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Countertop> {
  static constexpr std::string_view name = "Countertop";
  static constexpr auto fields = std::tuple{
      field<&Countertop::id>("id", Req::Both),
      field<&Countertop::name>("name"),
      field<&Countertop::material>("material", Req::Both),
      field<&Countertop::position>("position"),
      field<&Countertop::length>("length", Req::Both),
      field<&Countertop::depth>("depth", Req::Both),
      field<&Countertop::edge>("edge"),  // null when the countertop has no banding of its own
      field<&Countertop::wing>("wing", Req::No, Skip::IfNone),
      field<&Countertop::cutouts>("cutouts", Req::No, Skip::IfEmpty),
      field<&Countertop::rotation>("rotation", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Corner> {
  static constexpr std::string_view name = "Corner";
  static constexpr auto fields = std::tuple{
      field<&Corner::id>("id", Req::Both),
      field<&Corner::name>("name"),
      field<&Corner::fastener>("fastener"),
      field<&Corner::position>("position"),
      field<&Corner::width_x>("width_x", Req::Both),
      field<&Corner::width_z>("width_z", Req::Both),
      field<&Corner::height>("height", Req::Both),
      field<&Corner::depth>("depth", Req::Both),
      field<&Corner::material>("material", Req::Both),
      field<&Corner::edge>("edge"),
      // The only optional text of a corner unit that is left out rather than written as null.
      field<&Corner::door_edge>("door_edge", Req::No, Skip::IfNone),
      field<&Corner::plinth>("plinth"),
      field<&Corner::back>("back"),
      field<&Corner::shelves>("shelves"),
      field<&Corner::doors>("doors"),
      field<&Corner::door_material>("door_material"),
      field<&Corner::door_gap>("door_gap"),
  };
};

}  // namespace velk::json
