/*
 * Describes each geometry record as a tuple of fields, where an entry ties a member to its JSON
 * key, to whether a reader demands it and, for a few, to when a writer leaves it out. Texts are
 * written in tuple order and the array form takes its elements by the same positions, so
 * reordering entries changes both; the value form sorts its keys and does not depend on the order.
 * Length errors call a record by its name, or by its label where it has one.
 */
#pragma once
// The tables of Frame, SegLine, SegArc, SegCircle, Edge, Groove, Hole, WorldHole, FreeFacing: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/tree/panel_geometry_json.h"

namespace velk::json {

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
  // Used when an array of fields is too short: two elements give "invalid length 2, expected
  // struct variant Seg::Arc with 4 elements".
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

template <>
struct Schema<Edge> {
  static constexpr std::string_view name = "Edge";
  // Only the last two entries may be missing, so an array of six elements is a complete edge and
  // one of five is refused. A required entry added after them would make six-element arrays
  // unreadable.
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
  // Shares Hole's table, so a key added there is read and written for both records; only the name
  // in errors differs.
  static constexpr auto fields = Schema<Hole>::fields;
};

template <>
struct Schema<FreeFacing> {
  static constexpr std::string_view name = "FreeFacing";
  // With texture last and optional, ["Oak", "front"] is complete.
  static constexpr auto fields = std::tuple{
      field<&FreeFacing::material>("material", Req::Both),
      field<&FreeFacing::face>("face", Req::Both),
      field<&FreeFacing::texture>("texture", Req::No, Skip::IfDefault),
  };
};

}  // namespace velk::json
