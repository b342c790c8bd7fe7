/*
 * Lists the keys of a fastener definition and of its holes, with what must be present and what may
 * be left out. A definition holds its holes as a list, so the first table is applied once for each
 * hole in the second.
 */
#pragma once
// The tables of HoleDef, Def: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/records/fastener_def_json.h"

namespace velk::json {

// The optional keys without a skip rule are always written, so a hole that is not inward still
// writes eight keys.
template <>
struct Schema<HoleDef> {
  static constexpr std::string_view name = "HoleDef";
  static constexpr auto fields = std::tuple{
      field<&HoleDef::panel, CharacterCodec>("panel", Req::Both),
      field<&HoleDef::at>("at", Req::Both),
      field<&HoleDef::at_t>("at_t"),
      field<&HoleDef::at_tb>("at_tb"),
      field<&HoleDef::dir>("dir", Req::Both),
      field<&HoleDef::diameter>("diameter", Req::Both),
      field<&HoleDef::depth>("depth", Req::Both),
      field<&HoleDef::depth_t>("depth_t"),
      field<&HoleDef::inward>("inward", Req::No, Skip::IfFalse),
  };
};

// A definition with no items, grid, rows or price writes six keys. Both limits use CountCodec,
// which refuses counts above 4294967295.
template <>
struct Schema<Def> {
  static constexpr std::string_view name = "Def";
  static constexpr auto fields = std::tuple{
      field<&Def::name>("name", Req::Both),
      field<&Def::holes>("holes", Req::Both),
      field<&Def::offset>("offset", Req::Both),
      field<&Def::step>("step", Req::Both),
      field<&Def::min, CountCodec>("min", Req::Both),
      field<&Def::max, CountCodec>("max", Req::Both),
      field<&Def::items, NameCountListCodec>("items", Req::No, Skip::IfEmpty),
      field<&Def::grid>("grid", Req::No, Skip::IfZero),
      field<&Def::rows, CountArrayCodec>("rows", Req::No, Skip::IfDefault),
      field<&Def::price>("price", Req::No, Skip::IfZero),
  };
};

}  // namespace velk::json
