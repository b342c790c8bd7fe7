#pragma once
// The JSON forms of the design commands' parameter records. They are only read (object or array
// form, from any source); the writers exist for tests and for scripts that echo parameters.
#include <string_view>
#include <tuple>

#include "core/io/args.h"
#include "core/io/tree/panel_geometry_json.h"
#include "core/io/units/unit_enums_json.h"
#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/util/result.h"

namespace velk::json {

template <>
struct EnumNames<Mount> {
  static constexpr auto names = json::names::mount;
};
template <>
struct EnumNames<Plane> {
  static constexpr auto names = json::names::plane;
};

// The four records of placement, actions, shapes and new panels are all "struct Args" in
// messages; the door and drawer records "struct A".
template <>
struct Schema<PlaceArgs> {
  static constexpr std::string_view name = "Args";
  static constexpr auto fields = std::tuple{
      field<&PlaceArgs::ids>("ids", Req::Both),
      field<&PlaceArgs::wall>("wall"),
      field<&PlaceArgs::gap>("gap"),
      field<&PlaceArgs::at>("at"),
      field<&PlaceArgs::turn>("turn"),
      field<&PlaceArgs::bottom>("bottom"),
      field<&PlaceArgs::top>("top"),
      field<&PlaceArgs::to>("to"),
      field<&PlaceArgs::side>("side"),
      field<&PlaceArgs::flush>("flush"),
      field<&PlaceArgs::dir>("dir"),
  };
};

template <>
struct Schema<ActionArgs> {
  static constexpr std::string_view name = "Args";
  static constexpr auto fields = std::tuple{
      field<&ActionArgs::ids>("ids"),
      field<&ActionArgs::d>("d"),
      field<&ActionArgs::axis>("axis"),
      field<&ActionArgs::angle>("angle"),
      field<&ActionArgs::center>("center"),
      field<&ActionArgs::at>("at"),
      field<&ActionArgs::copy>("copy"),
      field<&ActionArgs::count>("count"),
      field<&ActionArgs::name>("name"),
  };
};

// Only `id` may be left out of the object; an array must hold all nine, null for what is not given.
template <>
struct Schema<ShapeArgs> {
  static constexpr std::string_view name = "Args";
  static constexpr auto fields = std::tuple{
      field<&ShapeArgs::id>("id", Req::Both),
      field<&ShapeArgs::segs>("segs", Req::Array),
      field<&ShapeArgs::at>("at", Req::Array),
      field<&ShapeArgs::radius>("radius", Req::Array),
      field<&ShapeArgs::chamfer>("chamfer", Req::Array),
      field<&ShapeArgs::center>("center", Req::Array),
      field<&ShapeArgs::size>("size", Req::Array),
      field<&ShapeArgs::lo>("lo", Req::Array),
      field<&ShapeArgs::hi>("hi", Req::Array),
  };
};

template <>
struct Schema<PanelArgs> {
  static constexpr std::string_view name = "Args";
  static constexpr auto fields = std::tuple{
      field<&PanelArgs::material>("material", Req::Both),
      field<&PanelArgs::plane>("plane", Req::Both),
      field<&PanelArgs::size>("size", Req::Both),
      field<&PanelArgs::position>("position"),
      field<&PanelArgs::name>("name"),
      field<&PanelArgs::texture>("texture"),
      field<&PanelArgs::kind>("kind"),
      field<&PanelArgs::block>("block"),
  };
};

template <>
struct Schema<DoorArgs> {
  static constexpr std::string_view name = "A";
  static constexpr auto fields = std::tuple{
      field<&DoorArgs::at>("at", Req::Both),
      field<&DoorArgs::material>("material", Req::Both),
      field<&DoorArgs::mount>("mount"),
      field<&DoorArgs::double_door>("double"),
      field<&DoorArgs::gap>("gap"),
      field<&DoorArgs::edge>("edge"),
      field<&DoorArgs::hinges>("hinges"),
  };
};

template <>
struct Schema<DrawersArgs> {
  static constexpr std::string_view name = "A";
  static constexpr auto fields = std::tuple{
      field<&DrawersArgs::at>("at", Req::Both),
      field<&DrawersArgs::material>("material", Req::Both),
      field<&DrawersArgs::heights>("heights", Req::Both),
      field<&DrawersArgs::mount>("mount"),
      field<&DrawersArgs::gap>("gap"),
      field<&DrawersArgs::depth>("depth"),
      field<&DrawersArgs::bottom>("bottom"),
      field<&DrawersArgs::edge>("edge"),
  };
};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::PlaceArgs);
VELK_JSON_EXTERN_RECORD(velk::ActionArgs);
VELK_JSON_EXTERN_RECORD(velk::ShapeArgs);
VELK_JSON_EXTERN_RECORD(velk::PanelArgs);
VELK_JSON_EXTERN_RECORD(velk::DoorArgs);
VELK_JSON_EXTERN_RECORD(velk::DrawersArgs);

namespace velk {

// Each reads a command's parameters from any source: an object by its keys, an array by position.
Result<PlaceArgs> read_place_args(json::Source& src);
Result<ActionArgs> read_action_args(json::Source& src);
Result<ShapeArgs> read_shape_args(json::Source& src);
Result<PanelArgs> read_panel_args(json::Source& src);
Result<DoorArgs> read_door_args(json::Source& src);
Result<DrawersArgs> read_drawers_args(json::Source& src);

// The same over a command's parameter value, as the command handlers hold it.
Result<PlaceArgs> deserialize_place_args(const json::Value& params);
Result<ActionArgs> deserialize_action_args(const json::Value& params);
Result<ShapeArgs> deserialize_shape_args(const json::Value& params);
Result<PanelArgs> deserialize_panel_args(const json::Value& params);
Result<DoorArgs> deserialize_door_args(const json::Value& params);
Result<DrawersArgs> deserialize_drawers_args(const json::Value& params);

}  // namespace velk
