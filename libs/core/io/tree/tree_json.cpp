/*
 * Wraps the JSON codecs in plain functions, one per record and form. Text functions write into the
 * caller's Out, which may already hold other output; value functions return a new json::Value;
 * readers return a Result that holds the record or the error.
 */
#include "core/io/tree/tree_json.h"

namespace velk {

using json::Codec;

void serialize_object_text(json::Out& out, const Object& o) { Codec<Object>::write(out, o); }
json::Value serialize_object_value(const Object& o) { return json::to_json(o); }

json::Value serialize_block_value(const Block& b) { return json::to_json(b); }
json::Value serialize_free_panel_value(const FreePanel& p) { return json::to_json(p); }
Result<Block> read_block(json::Source& src) { return json::read_from<Block>(src); }
Result<FreePanel> read_free_panel(json::Source& src) { return json::read_from<FreePanel>(src); }

// Goes through the codec because a Seg is a variant and needs its one-key object around the
// fields.
void serialize_seg_text(json::Out& out, const Seg& s) { Codec<Seg>::write(out, s); }
json::Value serialize_seg_value(const Seg& s) { return json::to_json(s); }

json::Value serialize_frame_value(const Frame& f) { return json::to_json(f); }

json::Value serialize_hole_value(const Hole& h) { return json::to_json(h); }

json::Value serialize_free_facing_value(const FreeFacing& f) { return json::to_json(f); }

json::Value serialize_kind_value(Kind k) { return json::to_json(k); }
json::Value serialize_texture_gui(Texture t) { return json::to_json(t); }

}  // namespace velk
