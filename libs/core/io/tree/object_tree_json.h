#pragma once
// The JSON forms of the object tree: free panels, blocks and hardware models, and the tree node
// that tags them with "type".
#include <string_view>
#include <tuple>

#include "core/io/tree/panel_geometry_json.h"
#include "core/json/json.h"
#include "core/model/object_tree.h"

VELK_JSON_EXTERN_RECORD(velk::FreePanel);
VELK_JSON_EXTERN_RECORD(velk::Block);
VELK_JSON_EXTERN_RECORD(velk::Furniture);

namespace velk::json {

// A tree node: "type" ("panel", "block", "furniture") first, then its record's keys. Reading
// sets every other entry aside until the tag is found, so the tag may stand anywhere; an array
// holds the tag first and the record's fields after it. Buffered content also takes the tag as
// its index 0, 1 or 2.
template <>
struct Codec<velk::Object> {
  static void write(Out& out, const velk::Object& o);
  static Status read(Source& src, velk::Object& o);
};

// Nodes nested deeper than this (blocks within blocks) are refused, so that no tree, however it
// was built, can exhaust the stack while it is read. Text is bounded well below it by the JSON
// nesting limit.
inline constexpr int object_depth_limit = 512;

}  // namespace velk::json

