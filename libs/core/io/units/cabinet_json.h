#pragma once
// The JSON forms of a cabinet and of the records only a cabinet (or a collection's handle) holds:
// shelves, the oven niche, the blind panel, handles and back grooves. Every form (pretty text,
// compact text, value) and every reader comes from these tables.
#include <string_view>
#include <tuple>

#include "core/io/units/unit_enums_json.h"
#include "core/json/json.h"
#include "core/model/cabinet.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::Shelf);
VELK_JSON_EXTERN_RECORD(velk::Oven);
VELK_JSON_EXTERN_RECORD(velk::Blind);
VELK_JSON_EXTERN_RECORD(velk::Handle);
VELK_JSON_EXTERN_RECORD(velk::BackGroove);
VELK_JSON_EXTERN_RECORD(velk::Cabinet);

namespace velk {

// Per record: the JSON value; one value into a pretty text under way (at the writer's depth);
// one value into a compact text under way (the executor's before/after comparison); a reader
// from any source, in the object or the array form.
json::Value serialize_cabinet_value(const Cabinet& c);
void serialize_cabinet_text(json::Out& out, const Cabinet& c);
void serialize_cabinet_compact(json::CompactWriter& out, const Cabinet& c);
Result<Cabinet> read_cabinet(json::Source& src);

json::Value serialize_handle_value(const Handle& h);

}  // namespace velk
