#pragma once
// The enumerations of cabinets, countertops, rooms and moldings bound to their stored texts, and
// the conversions the window and the kitchen commands use to name a value.
#include <string>

#include "core/json/codec.h"
#include "core/io/enum_names.h"
#include "core/json/value.h"
#include "core/json/writer.h"
#include "core/model/cabinet.h"
#include "core/model/molding.h"
#include "core/model/room.h"

namespace velk::json {

template <>
struct EnumNames<End> {
  static constexpr auto names = json::names::end;
};
template <>
struct EnumNames<HingeSide> {
  static constexpr auto names = json::names::hinge_side;
};
template <>
struct EnumNames<HandlePlace> {
  static constexpr auto names = json::names::handle_place;
};
template <>
struct EnumNames<Lift> {
  static constexpr auto names = json::names::lift;
};
template <>
struct EnumNames<Runners> {
  static constexpr auto names = json::names::runners;
};
template <>
struct EnumNames<ItemKind> {
  static constexpr auto names = json::names::item_kind;
};
template <>
struct EnumNames<Side> {
  static constexpr auto names = json::names::side;
};
template <>
struct EnumNames<MoldingKind> {
  static constexpr auto names = json::names::molding_kind;
};

}  // namespace velk::json

namespace velk {

// The stored text of a value, exactly as the project file holds it (never translated).
std::string handle_place_to_str(HandlePlace p);
std::string end_to_str(End e);
std::string lift_to_str(Lift l);
std::string runners_to_str(Runners r);
std::string hinge_side_to_str(HingeSide h);

// Enumerations written on their own: a JSON string, or appended to a text under way.
json::Value serialize_item_kind_value(ItemKind k);
json::Value serialize_side_value(Side s);
json::Value serialize_molding_kind_value(MoldingKind k);

}  // namespace velk
