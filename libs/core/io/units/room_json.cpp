/*
 * Gives rooms, items and moldings their JSON field lists and the typed functions that callers use.
 * A value writer builds a JSON tree, a text writer adds one record to output already under way,
 * and a reader takes either form from a source and returns the record or an error. A list's order
 * sets both the order of written text and the positions in the array form.
 */
#include "core/io/units/room_json.h"

// `off` is left out when zero, so its default must stay zero for the record to read back equal.
VELK_JSON_RECORD(velk::Item, "Item",
    field<&Item::kind>("kind", Req::Both),
    field<&Item::name>("name"),
    field<&Item::wall>("wall", Req::Both),
    field<&Item::at>("at", Req::Both),
    field<&Item::width>("width", Req::Both),
    field<&Item::height>("height", Req::Both),
    field<&Item::bottom>("bottom"),
    field<&Item::depth>("depth", Req::Both),
    field<&Item::off>("off", Req::No, Skip::IfZero));
VELK_JSON_RECORD(velk::Room, "Room",
    field<&Room::origin>("origin"),
    field<&Room::width>("width", Req::Both),
    field<&Room::depth>("depth", Req::Both),
    field<&Room::height>("height"),
    field<&Room::wall>("wall"),
    field<&Room::items>("items", Req::No, Skip::IfEmpty));
// Path is required even when empty; only name and piece may be missing from an object.
VELK_JSON_RECORD(velk::Molding, "Molding",
    field<&Molding::id>("id", Req::Both),
    field<&Molding::name>("name"),
    field<&Molding::kind>("kind", Req::Both),
    field<&Molding::profile>("profile", Req::Both),
    field<&Molding::path>("path", Req::Both),
    field<&Molding::size>("size", Req::Both),
    field<&Molding::piece>("piece", Req::No, Skip::IfZero));

namespace velk {

using json::Codec;

json::Value serialize_room_value(const Room& r) { return json::to_json(r); }
void serialize_room_text(json::Out& out, const Room& r) { Codec<Room>::write(out, r); }
Result<Room> read_room(json::Source& src) { return json::read_from<Room>(src); }

json::Value serialize_item_value(const Item& i) { return json::to_json(i); }
Result<Item> read_item(json::Source& src) { return json::read_from<Item>(src); }

json::Value serialize_molding_value(const Molding& m) { return json::to_json(m); }
void serialize_molding_text(json::Out& out, const Molding& m) { Codec<Molding>::write(out, m); }
Result<Molding> read_molding(json::Source& src) { return json::read_from<Molding>(src); }

}  // namespace velk
