#pragma once
// The tables of KitchenDecor: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/units/kitchen_decor_json.h"

namespace velk::json {

template <>
struct Schema<KitchenDecor> {
  static constexpr std::string_view name = "KitchenDecor";
  static constexpr auto fields = std::tuple{
      field<&KitchenDecor::origin>("origin", Req::Both),
      field<&KitchenDecor::right_x>("right_x", Req::Both),
      field<&KitchenDecor::has_right>("has_right", Req::Both),
      // May be left out of an object, yet needs its place (null for none) in an array.
      field<&KitchenDecor::front_wall>("front_wall", Req::Array),
      field<&KitchenDecor::wall_bottom>("wall_bottom", Req::Both),
      field<&KitchenDecor::walls>("walls", Req::Both),
      field<&KitchenDecor::countertops>("countertops"),
      field<&KitchenDecor::plinth>("plinth", Req::No, Skip::IfNone),
      field<&KitchenDecor::top_plinth>("top_plinth", Req::No, Skip::IfNone),
      field<&KitchenDecor::visor>("visor", Req::No, Skip::IfNone),
      field<&KitchenDecor::cornice>("cornice", Req::No, Skip::IfNone),
      field<&KitchenDecor::made>("made", Req::Both),
  };
};

}  // namespace velk::json
