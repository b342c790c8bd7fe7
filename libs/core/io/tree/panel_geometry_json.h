#pragma once
// The JSON forms of the records a free panel is made of: frames, contour segments, edge bands,
// grooves, holes and facings, and the enumerations they carry.
#include <string_view>
#include <tuple>

#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/model/panel_geometry.h"

namespace velk {

// The hole of a hardware model: a hole's keys, named otherwise in messages. The model stores it
// as a plain Hole.
struct WorldHole : Hole {};

}  // namespace velk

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

template <>
struct Schema<Frame> {
  static constexpr std::string_view name = "Frame";
  static constexpr auto fields = std::tuple{
      field<&Frame::origin>("origin", Req::Both),
      field<&Frame::x>("x", Req::Both),
      field<&Frame::y>("y", Req::Both),
      field<&Frame::z>("z", Req::Both),
  };
};

template <>
struct Schema<SegLine> {
  static constexpr std::string_view name = "Line";
  static constexpr std::string_view label = "struct variant Seg::Line";
  static constexpr auto fields = std::tuple{
      field<&SegLine::a>("a", Req::Both),
      field<&SegLine::b>("b", Req::Both),
  };
};

template <>
struct Schema<SegArc> {
  static constexpr std::string_view name = "Arc";
  static constexpr std::string_view label = "struct variant Seg::Arc";
  static constexpr auto fields = std::tuple{
      field<&SegArc::a>("a", Req::Both),
      field<&SegArc::b>("b", Req::Both),
      field<&SegArc::c>("c", Req::Both),
      field<&SegArc::ccw>("ccw", Req::Both),
  };
};

template <>
struct Schema<SegCircle> {
  static constexpr std::string_view name = "Circle";
  static constexpr std::string_view label = "struct variant Seg::Circle";
  static constexpr auto fields = std::tuple{
      field<&SegCircle::c>("c", Req::Both),
      field<&SegCircle::r>("r", Req::Both),
  };
};

// A segment is a one-key object naming its variant, {"Arc": {"a": ..., "ccw": false}}. The body
// is an object; buffered content also takes it as an array of the fields in order.
template <>
struct Codec<Seg> {
  static void write(Out& out, const Seg& s);
  static Status read(Source& src, Seg& s);
};

template <>
struct Schema<Edge> {
  static constexpr std::string_view name = "Edge";
  static constexpr auto fields = std::tuple{
      field<&Edge::material>("material", Req::Both),
      field<&Edge::thickness>("thickness", Req::Both),
      field<&Edge::width>("width", Req::Both),
      field<&Edge::allowance>("allowance", Req::Both),
      field<&Edge::clip>("clip", Req::Both),
      field<&Edge::segment>("segment", Req::Both),
      field<&Edge::overhang>("overhang", Req::No, Skip::IfZero),
      field<&Edge::sign>("sign", Req::No, Skip::IfEmpty),
  };
};

template <>
struct Schema<Groove> {
  static constexpr std::string_view name = "Groove";
  static constexpr auto fields = std::tuple{
      field<&Groove::name>("name", Req::Both),
      field<&Groove::path>("path", Req::Both),
      field<&Groove::across>("across", Req::Both),
      field<&Groove::z>("z", Req::Both),
  };
};

template <>
struct Schema<Hole> {
  static constexpr std::string_view name = "Hole";
  static constexpr auto fields = std::tuple{
      field<&Hole::pos>("pos", Req::Both),
      field<&Hole::dir>("dir", Req::Both),
      field<&Hole::diameter>("diameter", Req::Both),
      field<&Hole::depth>("depth", Req::Both),
  };
};

template <>
struct Schema<WorldHole> {
  static constexpr std::string_view name = "WorldHole";
  static constexpr auto fields = Schema<Hole>::fields;
};

template <>
struct Schema<FreeFacing> {
  static constexpr std::string_view name = "FreeFacing";
  static constexpr auto fields = std::tuple{
      field<&FreeFacing::material>("material", Req::Both),
      field<&FreeFacing::face>("face", Req::Both),
      field<&FreeFacing::texture>("texture", Req::No, Skip::IfDefault),
  };
};

// A hardware model's holes: written as holes, read under the name WorldHole.
struct WorldHoleList {
  static void write(Out& out, const std::vector<Hole>& holes) { Codec<std::vector<Hole>>::write(out, holes); }
  static Status read(Source& src, std::vector<Hole>& holes);
};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::Frame);
VELK_JSON_EXTERN_RECORD(velk::SegLine);
VELK_JSON_EXTERN_RECORD(velk::SegArc);
VELK_JSON_EXTERN_RECORD(velk::SegCircle);
VELK_JSON_EXTERN_RECORD(velk::Edge);
VELK_JSON_EXTERN_RECORD(velk::Groove);
VELK_JSON_EXTERN_RECORD(velk::Hole);
VELK_JSON_EXTERN_RECORD(velk::WorldHole);
VELK_JSON_EXTERN_RECORD(velk::FreeFacing);
