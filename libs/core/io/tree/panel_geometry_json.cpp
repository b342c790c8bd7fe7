/*
 * Defines the field tables of the geometry records that panels and hardware models are built from,
 * and reads a hardware model's holes. WorldHole shares Hole's fields under another name, so
 * WorldHoleList reads through it and then stores plain holes.
 */
#include "core/io/tree/panel_geometry_json.h"

namespace velk::json {

// Reads into a local list first, so that a failure leaves the caller's holes as they were.
Status WorldHoleList::read(Source& src, std::vector<Hole>& holes) {
  std::vector<WorldHole> read;
  VELK_TRY(Codec<std::vector<WorldHole>>::read(src, read));
  // Each WorldHole is cut down to its Hole base, which loses nothing because it adds no members.
  holes.assign(read.begin(), read.end());
  return {};
}

}  // namespace velk::json

VELK_JSON_RECORD(velk::Frame, "Frame",
    field<&Frame::origin>("origin", Req::Both),
    field<&Frame::x>("x", Req::Both),
    field<&Frame::y>("y", Req::Both),
    field<&Frame::z>("z", Req::Both));
// The second name is the one for messages, so a bad body is reported as a variant of Seg.
VELK_JSON_RECORD_AS(velk::SegLine, "Line", "struct variant Seg::Line",
    field<&SegLine::a>("a", Req::Both),
    field<&SegLine::b>("b", Req::Both));
VELK_JSON_RECORD_AS(velk::SegArc, "Arc", "struct variant Seg::Arc",
    field<&SegArc::a>("a", Req::Both),
    field<&SegArc::b>("b", Req::Both),
    field<&SegArc::c>("c", Req::Both),
    field<&SegArc::ccw>("ccw", Req::Both));
VELK_JSON_RECORD_AS(velk::SegCircle, "Circle", "struct variant Seg::Circle",
    field<&SegCircle::c>("c", Req::Both),
    field<&SegCircle::r>("r", Req::Both));
// overhang and sign may be absent, and are left out when zero or empty.
VELK_JSON_RECORD(velk::Edge, "Edge",
    field<&Edge::material>("material", Req::Both),
    field<&Edge::thickness>("thickness", Req::Both),
    field<&Edge::width>("width", Req::Both),
    field<&Edge::allowance>("allowance", Req::Both),
    field<&Edge::clip>("clip", Req::Both),
    field<&Edge::segment>("segment", Req::Both),
    field<&Edge::overhang>("overhang", Req::No, Skip::IfZero),
    field<&Edge::sign>("sign", Req::No, Skip::IfEmpty));
VELK_JSON_RECORD(velk::Groove, "Groove",
    field<&Groove::name>("name", Req::Both),
    field<&Groove::path>("path", Req::Both),
    field<&Groove::across>("across", Req::Both),
    field<&Groove::z>("z", Req::Both));
VELK_JSON_RECORD(velk::Hole, "Hole",
    field<&Hole::pos>("pos", Req::Both),
    field<&Hole::dir>("dir", Req::Both),
    field<&Hole::diameter>("diameter", Req::Both),
    field<&Hole::depth>("depth", Req::Both));
// Hole's fields under the name WorldHole: a world hole is a hole and nothing more.
const velk::json::RecordTable& velk::json::RecordOf<velk::WorldHole>::table() {
  // Built on the first call, which in turn asks for Hole's table, so the two cannot be initialised
  // in the wrong order.
  static const RecordTable t("WorldHole", RecordOf<Hole>::table().fields);
  return t;
}
VELK_JSON_RECORD(velk::FreeFacing, "FreeFacing",
    field<&FreeFacing::material>("material", Req::Both),
    field<&FreeFacing::face>("face", Req::Both),
    field<&FreeFacing::texture>("texture", Req::No, Skip::IfDefault));
