#pragma once
// The JSON forms of the room with its items, and of molding runs. Pretty text and value only:
// neither has a compact form.
#include <string_view>
#include <tuple>

#include "core/io/units/unit_enums_json.h"
#include "core/json/json.h"
#include "core/model/molding.h"
#include "core/model/room.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::Item);
VELK_JSON_EXTERN_RECORD(velk::Room);
VELK_JSON_EXTERN_RECORD(velk::Molding);

namespace velk {

// Per record: the JSON value; one value into a pretty text under way; a reader from any source,
// in the object or the array form.
json::Value serialize_room_value(const Room& r);
void serialize_room_text(json::Out& out, const Room& r);
Result<Room> read_room(json::Source& src);

json::Value serialize_item_value(const Item& i);
Result<Item> read_item(json::Source& src);

json::Value serialize_molding_value(const Molding& m);
void serialize_molding_text(json::Out& out, const Molding& m);
Result<Molding> read_molding(json::Source& src);

}  // namespace velk
