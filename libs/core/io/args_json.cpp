/*
 * Ties the JSON keys of six parameter records to their members and reads the records through those
 * tables. A table fixes both the key used in the object form and, by the field's place in the
 * list, its position in the array form, so moving or inserting a field changes what existing
 * arrays mean. The functions at the end pass a source or an already held value to the generic
 * reader and return its Result unchanged.
 */
#include "core/io/args_json.h"

// The four records of placement, actions, shapes and new panels are all "struct Args" in
// messages; the door and drawer records "struct A".
VELK_JSON_RECORD(velk::PlaceArgs, "Args",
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
    field<&PlaceArgs::dir>("dir"));
// No field is marked with a Req, so {} reads as a whole record with the struct's defaults, such as
// count 1 and a zero d.
VELK_JSON_RECORD(velk::ActionArgs, "Args",
    field<&ActionArgs::ids>("ids"),
    field<&ActionArgs::d>("d"),
    field<&ActionArgs::axis>("axis"),
    field<&ActionArgs::angle>("angle"),
    field<&ActionArgs::center>("center"),
    field<&ActionArgs::at>("at"),
    field<&ActionArgs::copy>("copy"),
    field<&ActionArgs::count>("count"),
    field<&ActionArgs::name>("name"));
// Only `id` may be left out of the object; an array must hold all nine, null for what is not given.
VELK_JSON_RECORD(velk::ShapeArgs, "Args",
    field<&ShapeArgs::id>("id", Req::Both),
    field<&ShapeArgs::segs>("segs", Req::Array),
    field<&ShapeArgs::at>("at", Req::Array),
    field<&ShapeArgs::radius>("radius", Req::Array),
    field<&ShapeArgs::chamfer>("chamfer", Req::Array),
    field<&ShapeArgs::center>("center", Req::Array),
    field<&ShapeArgs::size>("size", Req::Array),
    field<&ShapeArgs::lo>("lo", Req::Array),
    field<&ShapeArgs::hi>("hi", Req::Array));
// plane is marked Req::Both although the struct defaults it to Front, so that default serves code
// that builds the record directly.
VELK_JSON_RECORD(velk::PanelArgs, "Args",
    field<&PanelArgs::material>("material", Req::Both),
    field<&PanelArgs::plane>("plane", Req::Both),
    field<&PanelArgs::size>("size", Req::Both),
    field<&PanelArgs::position>("position"),
    field<&PanelArgs::name>("name"),
    field<&PanelArgs::texture>("texture"),
    field<&PanelArgs::kind>("kind"),
    field<&PanelArgs::block>("block"));
// The key "double" maps to double_door because double is a C++ keyword and cannot name a member.
VELK_JSON_RECORD(velk::DoorArgs, "A",
    field<&DoorArgs::at>("at", Req::Both),
    field<&DoorArgs::material>("material", Req::Both),
    field<&DoorArgs::mount>("mount"),
    field<&DoorArgs::double_door>("double"),
    field<&DoorArgs::gap>("gap"),
    field<&DoorArgs::edge>("edge"),
    field<&DoorArgs::hinges>("hinges"));
// The third array position is heights here but mount in a door record, so the two array forms are
// not interchangeable.
VELK_JSON_RECORD(velk::DrawersArgs, "A",
    field<&DrawersArgs::at>("at", Req::Both),
    field<&DrawersArgs::material>("material", Req::Both),
    field<&DrawersArgs::heights>("heights", Req::Both),
    field<&DrawersArgs::mount>("mount"),
    field<&DrawersArgs::gap>("gap"),
    field<&DrawersArgs::depth>("depth"),
    field<&DrawersArgs::bottom>("bottom"),
    field<&DrawersArgs::edge>("edge"));

namespace velk {

// The door reader and deserialize_door_args share one table, so a key added there reaches both.
Result<DoorArgs> read_door_args(json::Source& src) { return json::read_from<DoorArgs>(src); }
Result<DrawersArgs> read_drawers_args(json::Source& src) { return json::read_from<DrawersArgs>(src); }

// The template argument alone picks the table.
Result<PlaceArgs> deserialize_place_args(const json::Value& params) { return json::from_json<PlaceArgs>(params); }
Result<ActionArgs> deserialize_action_args(const json::Value& params) { return json::from_json<ActionArgs>(params); }
Result<ShapeArgs> deserialize_shape_args(const json::Value& params) { return json::from_json<ShapeArgs>(params); }
Result<PanelArgs> deserialize_panel_args(const json::Value& params) { return json::from_json<PanelArgs>(params); }
Result<DoorArgs> deserialize_door_args(const json::Value& params) { return json::from_json<DoorArgs>(params); }

}  // namespace velk
