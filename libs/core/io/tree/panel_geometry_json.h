#pragma once
// The JSON forms of the records a free panel is made of: frames, contour segments, edge bands,
// grooves, holes and facings, and the enumerations they carry.
#include <string_view>
#include <tuple>

#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/model/panel_geometry.h"

VELK_JSON_EXTERN_RECORD(velk::Frame);
VELK_JSON_EXTERN_RECORD(velk::SegLine);
VELK_JSON_EXTERN_RECORD(velk::SegArc);
VELK_JSON_EXTERN_RECORD(velk::SegCircle);
VELK_JSON_EXTERN_RECORD(velk::Edge);
VELK_JSON_EXTERN_RECORD(velk::Groove);
VELK_JSON_EXTERN_RECORD(velk::Hole);
VELK_JSON_EXTERN_RECORD(velk::FreeFacing);

namespace velk {

// The hole of a hardware model: a hole's keys, named otherwise in messages. The model stores it
// as a plain Hole.
struct WorldHole : Hole {};

}  // namespace velk

VELK_JSON_EXTERN_RECORD(velk::WorldHole);

namespace velk::json {

template <>
struct EnumNames<Kind> {
  static constexpr auto names = json::names::kind;
};
template <>
struct EnumNames<Texture> {
  static constexpr auto names = json::names::texture;
};
template <>
struct EnumNames<Face> {
  static constexpr auto names = json::names::face;
};

// A segment is a one-key object naming its variant, {"Arc": {"a": ..., "ccw": false}}. The body
// is an object; buffered content also takes it as an array of the fields in order.
template <>
struct Codec<Seg> {
  static void write(Out& out, const Seg& s);
  static Status read(Source& src, Seg& s);
};

// A hardware model's holes: written as holes, read under the name WorldHole.
struct WorldHoleList {
  static void write(Out& out, const std::vector<Hole>& holes) { Codec<std::vector<Hole>>::write(out, holes); }
  static Status read(Source& src, std::vector<Hole>& holes);
};

}  // namespace velk::json

