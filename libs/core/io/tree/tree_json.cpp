#include "core/io/tree/tree_json.h"

namespace velk {

using json::Codec;

void serialize_object_text(json::Out& out, const Object& o) { Codec<Object>::write(out, o); }
json::Value serialize_object_value(const Object& o) { return json::to_json(o); }
Result<Object> read_object(json::Source& src) { return json::read_from<Object>(src); }

json::Value serialize_block_value(const Block& b) { return json::to_json(b); }
json::Value serialize_free_panel_value(const FreePanel& p) { return json::to_json(p); }
Result<Block> read_block(json::Source& src) { return json::read_from<Block>(src); }
Result<FreePanel> read_free_panel(json::Source& src) { return json::read_from<FreePanel>(src); }
Result<Furniture> read_furniture(json::Source& src) { return json::read_from<Furniture>(src); }

void serialize_seg_text(json::Out& out, const Seg& s) { Codec<Seg>::write(out, s); }
json::Value serialize_seg_value(const Seg& s) { return json::to_json(s); }
Result<Seg> read_seg(json::Source& src) { return json::read_from<Seg>(src); }

void serialize_frame_text(json::Out& out, const Frame& f) { Codec<Frame>::write(out, f); }
json::Value serialize_frame_value(const Frame& f) { return json::to_json(f); }
Result<Frame> read_frame(json::Source& src) { return json::read_from<Frame>(src); }

void serialize_edge_text(json::Out& out, const Edge& e) { Codec<Edge>::write(out, e); }
json::Value serialize_edge_value(const Edge& e) { return json::to_json(e); }
Result<Edge> read_edge(json::Source& src) { return json::read_from<Edge>(src); }

void serialize_groove_text(json::Out& out, const Groove& g) { Codec<Groove>::write(out, g); }
json::Value serialize_groove_value(const Groove& g) { return json::to_json(g); }
Result<Groove> read_groove(json::Source& src) { return json::read_from<Groove>(src); }

void serialize_hole_text(json::Out& out, const Hole& h) { Codec<Hole>::write(out, h); }
json::Value serialize_hole_value(const Hole& h) { return json::to_json(h); }
Result<Hole> read_hole(json::Source& src) { return json::read_from<Hole>(src); }
Result<Hole> read_world_hole(json::Source& src) {
  const WorldHole h = VELK_TRY(json::read_from<WorldHole>(src));
  return Hole(h);
}

void serialize_free_facing_text(json::Out& out, const FreeFacing& f) { Codec<FreeFacing>::write(out, f); }
json::Value serialize_free_facing_value(const FreeFacing& f) { return json::to_json(f); }
Result<FreeFacing> read_free_facing(json::Source& src) { return json::read_from<FreeFacing>(src); }

json::Value serialize_kind_value(Kind k) { return json::to_json(k); }
json::Value serialize_texture_gui(Texture t) { return json::to_json(t); }

}  // namespace velk
