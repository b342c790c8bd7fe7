#include "core/io/units/cabinet_json.h"
#include "core/io/units/cabinet_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::Shelf);
VELK_JSON_INSTANTIATE_RECORD(velk::Oven);
VELK_JSON_INSTANTIATE_RECORD(velk::Blind);
VELK_JSON_INSTANTIATE_RECORD(velk::Handle);
VELK_JSON_INSTANTIATE_RECORD(velk::BackGroove);
VELK_JSON_INSTANTIATE_RECORD(velk::Cabinet);

namespace velk {

using json::Codec;

json::Value serialize_cabinet_value(const Cabinet& c) { return json::to_json(c); }
void serialize_cabinet_text(json::Out& out, const Cabinet& c) { Codec<Cabinet>::write(out, c); }
void serialize_cabinet_compact(json::CompactWriter& out, const Cabinet& c) { Codec<Cabinet>::write(out, c); }
Result<Cabinet> read_cabinet(json::Source& src) { return json::read_from<Cabinet>(src); }

json::Value serialize_shelf_value(const Shelf& s) { return json::to_json(s); }
void serialize_shelf_text(json::Out& out, const Shelf& s) { Codec<Shelf>::write(out, s); }
void serialize_shelf_compact(json::CompactWriter& out, const Shelf& s) { Codec<Shelf>::write(out, s); }
Result<Shelf> read_shelf(json::Source& src) { return json::read_from<Shelf>(src); }

json::Value serialize_oven_value(const Oven& o) { return json::to_json(o); }
void serialize_oven_text(json::Out& out, const Oven& o) { Codec<Oven>::write(out, o); }
void serialize_oven_compact(json::CompactWriter& out, const Oven& o) { Codec<Oven>::write(out, o); }
Result<Oven> read_oven(json::Source& src) { return json::read_from<Oven>(src); }

json::Value serialize_blind_value(const Blind& b) { return json::to_json(b); }
void serialize_blind_text(json::Out& out, const Blind& b) { Codec<Blind>::write(out, b); }
void serialize_blind_compact(json::CompactWriter& out, const Blind& b) { Codec<Blind>::write(out, b); }
Result<Blind> read_blind(json::Source& src) { return json::read_from<Blind>(src); }

json::Value serialize_handle_value(const Handle& h) { return json::to_json(h); }
void serialize_handle_text(json::Out& out, const Handle& h) { Codec<Handle>::write(out, h); }
void serialize_handle_compact(json::CompactWriter& out, const Handle& h) { Codec<Handle>::write(out, h); }
Result<Handle> read_handle(json::Source& src) { return json::read_from<Handle>(src); }

json::Value serialize_back_groove_value(const BackGroove& g) { return json::to_json(g); }
void serialize_back_groove_text(json::Out& out, const BackGroove& g) { Codec<BackGroove>::write(out, g); }
void serialize_back_groove_compact(json::CompactWriter& out, const BackGroove& g) {
  Codec<BackGroove>::write(out, g);
}
Result<BackGroove> read_back_groove(json::Source& src) { return json::read_from<BackGroove>(src); }

}  // namespace velk
