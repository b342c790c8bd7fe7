#pragma once
// The tables of PlaceArgs, ActionArgs, ShapeArgs, PanelArgs, DoorArgs, DrawersArgs: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/args_json.h"

namespace velk::json {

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
