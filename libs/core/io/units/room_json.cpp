#include "core/io/units/room_json.h"
#include "core/io/units/room_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::Item);
VELK_JSON_INSTANTIATE_RECORD(velk::Room);
VELK_JSON_INSTANTIATE_RECORD(velk::Molding);

namespace velk {

using json::Codec;

json::Value serialize_room_value(const Room& r) { return json::to_json(r); }
void serialize_room_text(json::Out& out, const Room& r) { Codec<Room>::write(out, r); }
Result<Room> read_room(json::Source& src) { return json::read_from<Room>(src); }

json::Value serialize_item_value(const Item& i) { return json::to_json(i); }
void serialize_item_text(json::Out& out, const Item& i) { Codec<Item>::write(out, i); }
Result<Item> read_item(json::Source& src) { return json::read_from<Item>(src); }

json::Value serialize_molding_value(const Molding& m) { return json::to_json(m); }
void serialize_molding_text(json::Out& out, const Molding& m) { Codec<Molding>::write(out, m); }
Result<Molding> read_molding(json::Source& src) { return json::read_from<Molding>(src); }

}  // namespace velk
