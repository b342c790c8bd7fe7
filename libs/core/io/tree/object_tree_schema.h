/*
 * Lists for three record types the JSON keys, the members they map to, which are required and
 * which may be left out. The tuple's order matches the order of keys in written text and of values
 * in the array form, so moving an entry changes both.
 */
#pragma once
// The tables of FreePanel, Block, Furniture: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/tree/object_tree_json.h"

namespace velk::json {

// An array that stops early is refused at its first missing required field: after texture at index
// 6, edges to kind take their defaults and frame fails at 11.
template <>
struct Schema<FreePanel> {
  static constexpr std::string_view name = "FreePanel";
  static constexpr auto fields = std::tuple{
      field<&FreePanel::id>("id", Req::Both),
      field<&FreePanel::name>("name"),
      field<&FreePanel::pos>("pos"),
      field<&FreePanel::designation>("designation"),
      field<&FreePanel::material>("material", Req::Both),
      field<&FreePanel::segs>("segs", Req::Both),
      field<&FreePanel::texture>("texture", Req::Both),
      field<&FreePanel::edges>("edges"),
      field<&FreePanel::holes>("holes"),
      field<&FreePanel::grooves>("grooves"),
      field<&FreePanel::kind>("kind"),
      field<&FreePanel::frame>("frame", Req::Both),
      field<&FreePanel::facings>("facings", Req::No, Skip::IfEmpty),
  };
};

template <>
struct Schema<Block> {
  static constexpr std::string_view name = "Block";
  static constexpr auto fields = std::tuple{
      field<&Block::id>("id", Req::Both),
      field<&Block::name>("name"),
      field<&Block::frame>("frame"),
      field<&Block::children>("children"),
  };
};

// lo and hi sit at indexes 6 and 7, so an array ending after lo is refused with length 7.
template <>
struct Schema<Furniture> {
  static constexpr std::string_view name = "Furniture";
  static constexpr auto fields = std::tuple{
      field<&Furniture::id>("id", Req::Both),
      field<&Furniture::name>("name", Req::Both),
      field<&Furniture::kind>("kind"),
      field<&Furniture::source>("source"),
      field<&Furniture::frame>("frame"),
      field<&Furniture::holes, WorldHoleList>("holes"),
      field<&Furniture::lo>("lo", Req::Both),
      field<&Furniture::hi>("hi", Req::Both),
  };
};

}  // namespace velk::json
