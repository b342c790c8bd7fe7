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

VELK_JSON_EXTERN_RECORD(velk::PlaceArgs);
VELK_JSON_EXTERN_RECORD(velk::ActionArgs);
VELK_JSON_EXTERN_RECORD(velk::ShapeArgs);
VELK_JSON_EXTERN_RECORD(velk::PanelArgs);
VELK_JSON_EXTERN_RECORD(velk::DoorArgs);
VELK_JSON_EXTERN_RECORD(velk::DrawersArgs);

namespace velk::json {

template <>
struct EnumNames<Mount> {
  static constexpr auto names = json::names::mount;
};
template <>
struct EnumNames<Plane> {
  static constexpr auto names = json::names::plane;
};

}  // namespace velk::json

namespace velk {

// Each reads a command's parameters from any source: an object by its keys, an array by position.
Result<DoorArgs> read_door_args(json::Source& src);
Result<DrawersArgs> read_drawers_args(json::Source& src);

// The same over a command's parameter value, as the command handlers hold it.
Result<PlaceArgs> deserialize_place_args(const json::Value& params);
Result<ActionArgs> deserialize_action_args(const json::Value& params);
Result<ShapeArgs> deserialize_shape_args(const json::Value& params);
Result<PanelArgs> deserialize_panel_args(const json::Value& params);
Result<DoorArgs> deserialize_door_args(const json::Value& params);

}  // namespace velk
