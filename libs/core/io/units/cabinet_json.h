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

json::Value serialize_shelf_value(const Shelf& s);
void serialize_shelf_text(json::Out& out, const Shelf& s);
void serialize_shelf_compact(json::CompactWriter& out, const Shelf& s);
Result<Shelf> read_shelf(json::Source& src);

json::Value serialize_oven_value(const Oven& o);
void serialize_oven_text(json::Out& out, const Oven& o);
void serialize_oven_compact(json::CompactWriter& out, const Oven& o);
Result<Oven> read_oven(json::Source& src);

json::Value serialize_blind_value(const Blind& b);
void serialize_blind_text(json::Out& out, const Blind& b);
void serialize_blind_compact(json::CompactWriter& out, const Blind& b);
Result<Blind> read_blind(json::Source& src);

json::Value serialize_handle_value(const Handle& h);
void serialize_handle_text(json::Out& out, const Handle& h);
void serialize_handle_compact(json::CompactWriter& out, const Handle& h);
Result<Handle> read_handle(json::Source& src);

json::Value serialize_back_groove_value(const BackGroove& g);
void serialize_back_groove_text(json::Out& out, const BackGroove& g);
void serialize_back_groove_compact(json::CompactWriter& out, const BackGroove& g);
Result<BackGroove> read_back_groove(json::Source& src);

}  // namespace velk
