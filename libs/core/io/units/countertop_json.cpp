#include "core/io/units/countertop_json.h"
#include "core/io/units/countertop_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::Wing);
VELK_JSON_INSTANTIATE_RECORD(velk::Cutout);
VELK_JSON_INSTANTIATE_RECORD(velk::Countertop);
VELK_JSON_INSTANTIATE_RECORD(velk::Corner);

namespace velk {

using json::Codec;

json::Value serialize_countertop_value(const Countertop& t) { return json::to_json(t); }
void serialize_countertop_text(json::Out& out, const Countertop& t) { Codec<Countertop>::write(out, t); }
void serialize_countertop_compact(json::CompactWriter& out, const Countertop& t) {
  Codec<Countertop>::write(out, t);
}
Result<Countertop> read_countertop(json::Source& src) { return json::read_from<Countertop>(src); }

json::Value serialize_wing_value(const Wing& w) { return json::to_json(w); }
void serialize_wing_text(json::Out& out, const Wing& w) { Codec<Wing>::write(out, w); }
void serialize_wing_compact(json::CompactWriter& out, const Wing& w) { Codec<Wing>::write(out, w); }
Result<Wing> read_wing(json::Source& src) { return json::read_from<Wing>(src); }

json::Value serialize_cutout_value(const Cutout& c) { return json::to_json(c); }
void serialize_cutout_text(json::Out& out, const Cutout& c) { Codec<Cutout>::write(out, c); }
void serialize_cutout_compact(json::CompactWriter& out, const Cutout& c) { Codec<Cutout>::write(out, c); }
Result<Cutout> read_cutout(json::Source& src) { return json::read_from<Cutout>(src); }
json::Value serialize_cutout_list_value(const std::vector<Cutout>& list) { return json::to_json(list); }

json::Value serialize_corner_value(const Corner& c) { return json::to_json(c); }
void serialize_corner_text(json::Out& out, const Corner& c) { Codec<Corner>::write(out, c); }
void serialize_corner_compact(json::CompactWriter& out, const Corner& c) { Codec<Corner>::write(out, c); }
Result<Corner> read_corner(json::Source& src) { return json::read_from<Corner>(src); }

}  // namespace velk
