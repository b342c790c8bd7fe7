/*
 * Binds record fields to JSON keys and builds writers and readers on those tables. One table
 * serves both directions: to_json and Codec write from it, and read_from fills a record from an
 * object or an array. Entry order matters, because it sets the key order of streamed text and the
 * place of each value in the array form.
 */
#include "core/io/units/countertop_json.h"

VELK_JSON_RECORD(velk::Wing, "Wing",
    field<&Wing::side>("side", Req::Both),
    field<&Wing::length>("length", Req::Both),
    field<&Wing::width>("width", Req::Both),
    field<&Wing::radius>("radius", Req::No, Skip::IfZero));
// A cut-out's kind may be missing from an object, but an array must still give it a place, since
// the required center comes second.
VELK_JSON_RECORD(velk::Cutout, "Cutout",
    field<&Cutout::kind>("kind"),
    field<&Cutout::center>("center", Req::Both),
    field<&Cutout::size>("size", Req::No, Skip::IfNone),
    field<&Cutout::diameter>("diameter", Req::No, Skip::IfNone),
    field<&Cutout::radius>("radius", Req::No, Skip::IfZero));
// Inserting or moving an entry shifts the array form: material must stay third for [3, "T", "M",
// ...] to read correctly. Trailing optional entries may be dropped from an array.
VELK_JSON_RECORD(velk::Countertop, "Countertop",
    field<&Countertop::id>("id", Req::Both),
    field<&Countertop::name>("name"),
    field<&Countertop::material>("material", Req::Both),
    field<&Countertop::position>("position"),
    field<&Countertop::length>("length", Req::Both),
    field<&Countertop::depth>("depth", Req::Both),
    field<&Countertop::edge>("edge"),  // null when the countertop has no banding of its own
    field<&Countertop::wing>("wing", Req::No, Skip::IfNone),
    field<&Countertop::cutouts>("cutouts", Req::No, Skip::IfEmpty),
    field<&Countertop::rotation>("rotation", Req::No, Skip::IfZero));
VELK_JSON_RECORD(velk::Corner, "Corner",
    field<&Corner::id>("id", Req::Both),
    field<&Corner::name>("name"),
    field<&Corner::fastener>("fastener"),
    field<&Corner::position>("position"),
    field<&Corner::width_x>("width_x", Req::Both),
    field<&Corner::width_z>("width_z", Req::Both),
    field<&Corner::height>("height", Req::Both),
    field<&Corner::depth>("depth", Req::Both),
    field<&Corner::material>("material", Req::Both),
    field<&Corner::edge>("edge"),
    // The only optional text of a corner unit that is left out rather than written as null.
    field<&Corner::door_edge>("door_edge", Req::No, Skip::IfNone),
    field<&Corner::plinth>("plinth"),
    field<&Corner::back>("back"),
    field<&Corner::shelves>("shelves"),
    field<&Corner::doors>("doors"),
    field<&Corner::door_material>("door_material"),
    field<&Corner::door_gap>("door_gap"));

namespace velk {

using json::Codec;

// Goes through a json::Value, whose compact text has sorted keys, whereas the streaming writer
// below keeps table order.
json::Value serialize_countertop_value(const Countertop& t) { return json::to_json(t); }
void serialize_countertop_compact(json::CompactWriter& out, const Countertop& t) {
  Codec<Countertop>::write(out, t);
}
Result<Countertop> read_countertop(json::Source& src) { return json::read_from<Countertop>(src); }

json::Value serialize_cutout_value(const Cutout& c) { return json::to_json(c); }
json::Value serialize_cutout_list_value(const std::vector<Cutout>& list) { return json::to_json(list); }

json::Value serialize_corner_value(const Corner& c) { return json::to_json(c); }
void serialize_corner_compact(json::CompactWriter& out, const Corner& c) { Codec<Corner>::write(out, c); }
Result<Corner> read_corner(json::Source& src) { return json::read_from<Corner>(src); }

}  // namespace velk
