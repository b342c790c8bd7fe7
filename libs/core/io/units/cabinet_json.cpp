/*
 * Holds the field tables of a cabinet and its sub-records, from which both the writers and the
 * readers work, followed by thin functions that apply them. An entry without a rule may be missing
 * when read and is still written, even as null; Req::Both demands the key; a Skip rule leaves the
 * key out of the output when its condition holds. The order of entries is the order of keys in
 * texts and of elements in the array form, so a new entry put in the middle shifts the elements
 * after it.
 */
#include "core/io/units/cabinet_json.h"

// In an object section may be left off and reads as 0, but in an array it stands before the
// required height, so [0, 300] is read and [300] is refused.
VELK_JSON_RECORD(velk::Shelf, "Shelf",
    field<&Shelf::section>("section"),
    field<&Shelf::height>("height", Req::Both));
// An empty object is a complete oven.
VELK_JSON_RECORD(velk::Oven, "Oven",
    field<&Oven::niche>("niche"),
    field<&Oven::vent>("vent"));
VELK_JSON_RECORD(velk::Blind, "Blind",
    field<&Blind::side>("side", Req::Both),
    field<&Blind::width>("width", Req::No, Skip::IfNone),
    field<&Blind::spacer>("spacer", Req::No, Skip::IfNone));
// Only centres is demanded, so [128] is a complete handle; dx and dy then read as 40 and 150, and
// both are written even at those defaults.
VELK_JSON_RECORD(velk::Handle, "Handle",
    field<&Handle::centres>("centres", Req::Both),
    field<&Handle::name>("name", Req::No, Skip::IfNone),
    field<&Handle::place>("place", Req::No, Skip::IfNone),
    field<&Handle::dx>("dx"),
    field<&Handle::dy>("dy"),
    field<&Handle::drawer_x>("drawer_x", Req::No, Skip::IfNone));
// An empty object is a complete back groove.
VELK_JSON_RECORD(velk::BackGroove, "BackGroove",
    field<&BackGroove::offset>("offset"),
    field<&BackGroove::depth>("depth"),
    field<&BackGroove::width>("width", Req::No, Skip::IfNone));
// The eighth entry, material, is the last required one, so an array of eight elements is a
// complete cabinet and later ones may stop anywhere.
VELK_JSON_RECORD(velk::Cabinet, "Cabinet",
    field<&Cabinet::id>("id", Req::Both),
    field<&Cabinet::name>("name"),
    field<&Cabinet::fastener>("fastener"),
    field<&Cabinet::position>("position"),
    field<&Cabinet::width>("width", Req::Both),
    field<&Cabinet::height>("height", Req::Both),
    field<&Cabinet::depth>("depth", Req::Both),
    field<&Cabinet::material>("material", Req::Both),
    field<&Cabinet::edge>("edge"),
    field<&Cabinet::door_edge>("door_edge", Req::No, Skip::IfNone),
    field<&Cabinet::box_edge>("box_edge", Req::No, Skip::IfNone),
    field<&Cabinet::plinth>("plinth"),
    field<&Cabinet::legs>("legs", Req::No, Skip::IfFalse),
    field<&Cabinet::plinth_recess>("plinth_recess", Req::No, Skip::IfZero),
    field<&Cabinet::rails>("rails", Req::No, Skip::IfNone),
    field<&Cabinet::upright_rails>("upright_rails", Req::No, Skip::IfFalse),
    field<&Cabinet::hangers>("hangers", Req::No, Skip::IfFalse),
    field<&Cabinet::back>("back"),
    field<&Cabinet::back_groove>("back_groove", Req::No, Skip::IfNone),
    field<&Cabinet::partitions>("partitions"),
    field<&Cabinet::shelves>("shelves"),
    field<&Cabinet::doors>("doors"),
    field<&Cabinet::door_material>("door_material"),
    field<&Cabinet::door_gap>("door_gap"),
    field<&Cabinet::drawers>("drawers"),
    field<&Cabinet::drawer_depth>("drawer_depth"),
    field<&Cabinet::drawer_section>("drawer_section"),
    // Left out at their first variants ("ball", "left"), which are also the readers' defaults.
    field<&Cabinet::runners>("runners", Req::No, Skip::IfDefault),
    field<&Cabinet::door_hinges>("door_hinges", Req::No, Skip::IfDefault),
    field<&Cabinet::lift>("lift", Req::No, Skip::IfNone),
    field<&Cabinet::handle>("handle", Req::No, Skip::IfNone),
    field<&Cabinet::blind>("blind", Req::No, Skip::IfNone),
    field<&Cabinet::open_bottom>("open_bottom", Req::No, Skip::IfFalse),
    field<&Cabinet::oven>("oven", Req::No, Skip::IfNone),
    field<&Cabinet::plinth_back>("plinth_back", Req::No, Skip::IfFalse),
    field<&Cabinet::rotation>("rotation", Req::No, Skip::IfZero));

namespace velk {

using json::Codec;

json::Value serialize_cabinet_value(const Cabinet& c) { return json::to_json(c); }
void serialize_cabinet_text(json::Out& out, const Cabinet& c) { Codec<Cabinet>::write(out, c); }
// Takes the compact writer itself, yet runs the same codec as the function above, so the two texts
// differ in layout only.
void serialize_cabinet_compact(json::CompactWriter& out, const Cabinet& c) { Codec<Cabinet>::write(out, c); }
Result<Cabinet> read_cabinet(json::Source& src) { return json::read_from<Cabinet>(src); }

json::Value serialize_handle_value(const Handle& h) { return json::to_json(h); }

}  // namespace velk
