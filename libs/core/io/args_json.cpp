#include "core/io/args_json.h"
#include "core/io/args_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::PlaceArgs);
VELK_JSON_INSTANTIATE_RECORD(velk::ActionArgs);
VELK_JSON_INSTANTIATE_RECORD(velk::ShapeArgs);
VELK_JSON_INSTANTIATE_RECORD(velk::PanelArgs);
VELK_JSON_INSTANTIATE_RECORD(velk::DoorArgs);
VELK_JSON_INSTANTIATE_RECORD(velk::DrawersArgs);

namespace velk {

Result<PlaceArgs> read_place_args(json::Source& src) { return json::read_from<PlaceArgs>(src); }
Result<ActionArgs> read_action_args(json::Source& src) { return json::read_from<ActionArgs>(src); }
Result<ShapeArgs> read_shape_args(json::Source& src) { return json::read_from<ShapeArgs>(src); }
Result<PanelArgs> read_panel_args(json::Source& src) { return json::read_from<PanelArgs>(src); }
Result<DoorArgs> read_door_args(json::Source& src) { return json::read_from<DoorArgs>(src); }
Result<DrawersArgs> read_drawers_args(json::Source& src) { return json::read_from<DrawersArgs>(src); }

Result<PlaceArgs> deserialize_place_args(const json::Value& params) { return json::from_json<PlaceArgs>(params); }
Result<ActionArgs> deserialize_action_args(const json::Value& params) { return json::from_json<ActionArgs>(params); }
Result<ShapeArgs> deserialize_shape_args(const json::Value& params) { return json::from_json<ShapeArgs>(params); }
Result<PanelArgs> deserialize_panel_args(const json::Value& params) { return json::from_json<PanelArgs>(params); }
Result<DoorArgs> deserialize_door_args(const json::Value& params) { return json::from_json<DoorArgs>(params); }
Result<DrawersArgs> deserialize_drawers_args(const json::Value& params) {
  return json::from_json<DrawersArgs>(params);
}

}  // namespace velk
