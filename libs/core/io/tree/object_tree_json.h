#pragma once
// The JSON forms of the object tree: free panels, blocks and hardware models, and the tree node
// that tags them with "type".
#include <string_view>
#include <tuple>

#include "core/io/tree/panel_geometry_json.h"
#include "core/json/json.h"
#include "core/model/object_tree.h"

namespace velk::json {

template <>
struct Schema<FreePanel> {
  static constexpr std::string_view name = "FreePanel";
  static constexpr auto fields = std::tuple{
      field<&FreePanel::id>("id", Req::Both),
      field<&FreePanel::name>("name"),
      field<&FreePanel::pos>("pos"),
      field<&FreePanel::designation>("designation"),
      field<&FreePanel::material>("material", Req::Both),
      field<&FreePanel::segs>("segs", Req::Both),
      field<&FreePanel::texture>("texture", Req::Both),
      field<&FreePanel::edges>("edges"),
      field<&FreePanel::holes>("holes"),
      field<&FreePanel::grooves>("grooves"),
      field<&FreePanel::kind>("kind"),
      field<&FreePanel::frame>("frame", Req::Both),
      field<&FreePanel::facings>("facings", Req::No, Skip::IfEmpty),
  };
};

template <>
struct Schema<Block> {
  static constexpr std::string_view name = "Block";
  static constexpr auto fields = std::tuple{
      field<&Block::id>("id", Req::Both),
      field<&Block::name>("name"),
      field<&Block::frame>("frame"),
      field<&Block::children>("children"),
  };
};

template <>
struct Schema<Furniture> {
  static constexpr std::string_view name = "Furniture";
  static constexpr auto fields = std::tuple{
      field<&Furniture::id>("id", Req::Both),
      field<&Furniture::name>("name", Req::Both),
      field<&Furniture::kind>("kind"),
      field<&Furniture::source>("source"),
      field<&Furniture::frame>("frame"),
      field<&Furniture::holes, WorldHoleList>("holes"),
      field<&Furniture::lo>("lo", Req::Both),
      field<&Furniture::hi>("hi", Req::Both),
  };
};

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

VELK_JSON_EXTERN_RECORD(velk::FreePanel);
VELK_JSON_EXTERN_RECORD(velk::Block);
VELK_JSON_EXTERN_RECORD(velk::Furniture);
