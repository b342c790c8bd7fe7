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

// The record of a node alone, without "type" (what block.set and panel.set edit).
json::Value serialize_block_value(const Block& b);
json::Value serialize_free_panel_value(const FreePanel& p);
Result<Block> read_block(json::Source& src);
Result<FreePanel> read_free_panel(json::Source& src);

void serialize_seg_text(json::Out& out, const Seg& s);
json::Value serialize_seg_value(const Seg& s);

json::Value serialize_frame_value(const Frame& f);

json::Value serialize_hole_value(const Hole& h);

json::Value serialize_free_facing_value(const FreeFacing& f);

// The stored texts of a panel's kind and of a texture, as JSON strings.
json::Value serialize_kind_value(Kind k);
json::Value serialize_texture_gui(Texture t);

}  // namespace velk
