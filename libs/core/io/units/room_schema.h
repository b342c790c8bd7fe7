/*
 * Lists, at compile time, the JSON keys of items, rooms and moldings, each tied to its member and
 * to rules for reading and writing. The order of a tuple is the order of the array form, so moving
 * an entry changes what existing arrays mean.
 */
#pragma once
// The tables of Item, Room, Molding: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/units/room_json.h"

namespace velk::json {

template <>
struct Schema<Item> {
  static constexpr std::string_view name = "Item";
  // Depth is required and follows the optional bottom, so an array has to fill bottom's place.
  static constexpr auto fields = std::tuple{
      field<&Item::kind>("kind", Req::Both),
      field<&Item::name>("name"),
      field<&Item::wall>("wall", Req::Both),
      field<&Item::at>("at", Req::Both),
      field<&Item::width>("width", Req::Both),
      field<&Item::height>("height", Req::Both),
      field<&Item::bottom>("bottom"),
      field<&Item::depth>("depth", Req::Both),
      field<&Item::off>("off", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Room> {
  static constexpr std::string_view name = "Room";
  // Only width and depth are required. Height and wall are written even at their defaults, while
  // an empty item list is dropped.
  static constexpr auto fields = std::tuple{
      field<&Room::origin>("origin"),
      field<&Room::width>("width", Req::Both),
      field<&Room::depth>("depth", Req::Both),
      field<&Room::height>("height"),
      field<&Room::wall>("wall"),
      field<&Room::items>("items", Req::No, Skip::IfEmpty),
  };
};

template <>
struct Schema<Molding> {
  static constexpr std::string_view name = "Molding";
  // Piece comes last, so an array can simply end after size.
  static constexpr auto fields = std::tuple{
      field<&Molding::id>("id", Req::Both),
      field<&Molding::name>("name"),
      field<&Molding::kind>("kind", Req::Both),
      field<&Molding::profile>("profile", Req::Both),
      field<&Molding::path>("path", Req::Both),
      field<&Molding::size>("size", Req::Both),
      field<&Molding::piece>("piece", Req::No, Skip::IfZero),
  };
};

}  // namespace velk::json
