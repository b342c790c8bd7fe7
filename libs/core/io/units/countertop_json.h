#pragma once
// The JSON forms of countertops (with their L-shaped end and their cut-outs) and of L-shaped
// corner units.
#include <string_view>
#include <tuple>

#include "core/io/units/unit_enums_json.h"
#include "core/json/json.h"
#include "core/model/corner.h"
#include "core/model/countertop.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::Wing);
VELK_JSON_EXTERN_RECORD(velk::Cutout);
VELK_JSON_EXTERN_RECORD(velk::Countertop);
VELK_JSON_EXTERN_RECORD(velk::Corner);

namespace velk {

// Per record: the JSON value; one value into a pretty text under way; one value into a compact
// text under way; a reader from any source, in the object or the array form.
json::Value serialize_countertop_value(const Countertop& t);
void serialize_countertop_compact(json::CompactWriter& out, const Countertop& t);
Result<Countertop> read_countertop(json::Source& src);

json::Value serialize_cutout_value(const Cutout& c);
// A list of cut-outs on its own (kitchen.run hands one to the countertop command).
json::Value serialize_cutout_list_value(const std::vector<Cutout>& list);

json::Value serialize_corner_value(const Corner& c);
void serialize_corner_compact(json::CompactWriter& out, const Corner& c);
Result<Corner> read_corner(json::Source& src);

}  // namespace velk
