#pragma once
// The object tree and panel geometry records in their JSON forms: a text writer (one value in a
// pretty or compact text under way), a value writer, and a reader from any source (parsed value,
// buffered content or JSON text; object or array form).
#include "core/io/tree/object_tree_json.h"
#include "core/json/json.h"
#include "core/model/object_tree.h"
#include "core/util/result.h"

namespace velk {

// A tree node with its "type" first; the node's value carries "type" among its keys.
void serialize_object_text(json::Out& out, const Object& o);
json::Value serialize_object_value(const Object& o);
Result<Object> read_object(json::Source& src);

// The record of a node alone, without "type" (what block.set and panel.set edit).
json::Value serialize_block_value(const Block& b);
json::Value serialize_free_panel_value(const FreePanel& p);
Result<Block> read_block(json::Source& src);
Result<FreePanel> read_free_panel(json::Source& src);
Result<Furniture> read_furniture(json::Source& src);

void serialize_seg_text(json::Out& out, const Seg& s);
json::Value serialize_seg_value(const Seg& s);
Result<Seg> read_seg(json::Source& src);

void serialize_frame_text(json::Out& out, const Frame& f);
json::Value serialize_frame_value(const Frame& f);
Result<Frame> read_frame(json::Source& src);

void serialize_edge_text(json::Out& out, const Edge& e);
json::Value serialize_edge_value(const Edge& e);
Result<Edge> read_edge(json::Source& src);

void serialize_groove_text(json::Out& out, const Groove& g);
json::Value serialize_groove_value(const Groove& g);
Result<Groove> read_groove(json::Source& src);

void serialize_hole_text(json::Out& out, const Hole& h);
json::Value serialize_hole_value(const Hole& h);
Result<Hole> read_hole(json::Source& src);
// A hardware model's hole: a hole's keys, "struct WorldHole" in messages.
Result<Hole> read_world_hole(json::Source& src);

void serialize_free_facing_text(json::Out& out, const FreeFacing& f);
json::Value serialize_free_facing_value(const FreeFacing& f);
Result<FreeFacing> read_free_facing(json::Source& src);

// The stored texts of a panel's kind and of a texture, as JSON strings.
json::Value serialize_kind_value(Kind k);
json::Value serialize_texture_gui(Texture t);

}  // namespace velk
