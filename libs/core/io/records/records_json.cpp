/*
 * Converts the catalogue, pricing and order records to and from JSON. The field tables at the end
 * give each record its keys, their order, which ones are required and when a value is left out of
 * the output; the functions above them are thin entry points that hand a record or a source to the
 * JSON engine. Order also has a card form, built by serializing the order and then adjusting the
 * resulting object, so it depends on the skip rules in Order's table.
 */
#include "core/io/records/records_json.h"

namespace velk {

// Each record's operations are the engine's, by the record's codec.
template <class R>
json::Value value_of(const R& r) {
  return json::to_json(r);
}
// Callers get either a complete record or an error in the Result. The record type cannot be
// deduced from the source, so it has to be named at the call.
template <class R>
Result<R> read_of(json::Source& src) {
  return json::read_from<R>(src);
}

json::Value serialize_material_value(const Material& m) { return value_of(m); }
Result<Material> read_material(json::Source& src) { return read_of<Material>(src); }
json::Value serialize_edge_material_value(const EdgeMaterial& e) { return value_of(e); }
Result<EdgeMaterial> read_edge_material(json::Source& src) { return read_of<EdgeMaterial>(src); }
json::Value serialize_fastener_inst_value(const FastenerInst& f) { return value_of(f); }
// Writes into the text already under way in `out` instead of building a Value first.
void serialize_guide_text(json::Out& out, const Guide& g) { json::Codec<Guide>::write(out, g); }
Result<Guide> read_guide(json::Source& src) { return read_of<Guide>(src); }
Result<Def> read_def(json::Source& src) { return read_of<Def>(src); }
json::Value serialize_hole_def_value(const HoleDef& h) { return value_of(h); }
// Each pricing field has a skip rule, so a price list with nothing set comes out with no keys, and
// read_pricing takes that back as a default Pricing.
json::Value serialize_pricing_value(const Pricing& p) { return value_of(p); }
Result<Pricing> read_pricing(json::Source& src) { return read_of<Pricing>(src); }
Result<Collection> read_collection(json::Source& src) { return read_of<Collection>(src); }
json::Value serialize_order_value(const Order& o) { return value_of(o); }
Result<Order> read_order(json::Source& src) { return read_of<Order>(src); }
Result<Service> read_service(json::Source& src) { return read_of<Service>(src); }
json::Value serialize_payment_value(const Payment& p) { return value_of(p); }

// Takes the serialized order, drops its lists and puts back the keys that the skip rules left out.
// An order with only client "A" and discount 5 serializes to those two keys; the card keeps both
// and gains seven empty texts and a discount_percent of 0, ten keys in all.
json::Value build_order_card_json(const Order& o) {
  json::Value v = serialize_order_value(o);
  // as_object below needs an object, so any other kind of value is returned unchanged.
  if (!v.is_object()) return v;
  // A reference into `v`, so the edits below change the value that is returned.
  json::Object& card = v.as_object();
  // Empty lists were already skipped when the order was written, so a key named here may be
  // absent.
  for (const char* list : {"services", "payments", "states"}) card.erase(list);
  // Only absent keys are filled, so texts the order does hold are kept. A new text field in Order
  // has to be added here as well, or the card will lack it whenever it is empty.
  for (const char* text : {"number", "client", "phone", "address", "manager", "accepted", "due", "note"})
    if (!card.find(text)) card.insert(text, json::Value(""));
  // Skip::IfZero leaves out a zero discount; this puts it back as an integer.
  for (const char* number : {"discount", "discount_percent"})
    if (!card.find(number)) card.insert(number, json::Value(0));
  return v;
}

}  // namespace velk

// The order of the fields is also the slot order of the array form, so a field inserted in the
// middle would shift the meaning of existing arrays. `sheet` has its own pair codec, which is why
// its errors on document sources differ from those of texture_size.
VELK_JSON_RECORD(velk::Material, "Material",
    field<&Material::name>("name", Req::Both),
    field<&Material::article>("article"),
    field<&Material::thickness>("thickness", Req::Both),
    field<&Material::sheet, NumberPairCodec>("sheet"),
    field<&Material::coef>("coef"),
    field<&Material::trim>("trim"),
    field<&Material::kerf>("kerf"),
    field<&Material::texture>("texture"),
    field<&Material::texture_size>("texture_size"),
    field<&Material::price>("price", Req::No, Skip::IfZero),
    field<&Material::weight>("weight", Req::No, Skip::IfZero),
    field<&Material::edge>("edge", Req::No, Skip::IfNone));
// A skip rule has to agree with the default used on reading. `clip` is left out when true and a
// missing `clip` reads as true; changing just one side would flip the flag on a round trip.
VELK_JSON_RECORD(velk::EdgeMaterial, "EdgeMaterial",
    field<&EdgeMaterial::name>("name", Req::Both),
    field<&EdgeMaterial::article>("article"),
    field<&EdgeMaterial::thickness>("thickness", Req::Both),
    field<&EdgeMaterial::width>("width"),
    field<&EdgeMaterial::price>("price", Req::No, Skip::IfZero),
    field<&EdgeMaterial::allowance>("allowance", Req::No, Skip::IfZero),
    // Only false is written: a band without the key clips.
    field<&EdgeMaterial::clip>("clip", Req::No, Skip::IfTrue),
    field<&EdgeMaterial::overhang>("overhang", Req::No, Skip::IfZero),
    field<&EdgeMaterial::sign>("sign", Req::No, Skip::IfEmpty));
VELK_JSON_RECORD(velk::FastenerInst, "FastenerInst",
    field<&FastenerInst::id>("id", Req::Both),
    field<&FastenerInst::kind>("kind", Req::Both),
    field<&FastenerInst::a>("a", Req::Both),
    field<&FastenerInst::b>("b", Req::Both),
    field<&FastenerInst::positions>("positions"),
    field<&FastenerInst::outside>("outside", Req::No, Skip::IfFalse));
// AxisCodec does the checking and lower-casing, so a guide that reads successfully has x, y or z
// as its axis.
VELK_JSON_RECORD(velk::Guide, "Guide",
    field<&Guide::axis, AxisCodec>("axis", Req::Both),
    field<&Guide::at>("at", Req::Both));
// The optional at_t and at_tb stand before the required `dir`, so an array has to fill both slots
// to reach it.
VELK_JSON_RECORD(velk::HoleDef, "HoleDef",
    field<&HoleDef::panel, CharacterCodec>("panel", Req::Both),
    field<&HoleDef::at>("at", Req::Both),
    field<&HoleDef::at_t>("at_t"),
    field<&HoleDef::at_tb>("at_tb"),
    field<&HoleDef::dir>("dir", Req::Both),
    field<&HoleDef::diameter>("diameter", Req::Both),
    field<&HoleDef::depth>("depth", Req::Both),
    field<&HoleDef::depth_t>("depth_t"),
    field<&HoleDef::inward>("inward", Req::No, Skip::IfFalse));
// CountCodec limits min and max to 0 through 4294967295 and refuses anything outside. Each entry
// of `items` is a name and count pair, such as ["Dowel 8x30", 2].
VELK_JSON_RECORD(velk::Def, "Def",
    field<&Def::name>("name", Req::Both),
    field<&Def::holes>("holes", Req::Both),
    field<&Def::offset>("offset", Req::Both),
    field<&Def::step>("step", Req::Both),
    field<&Def::min, CountCodec>("min", Req::Both),
    field<&Def::max, CountCodec>("max", Req::Both),
    field<&Def::items, NameCountListCodec>("items", Req::No, Skip::IfEmpty),
    field<&Def::grid>("grid", Req::No, Skip::IfZero),
    field<&Def::rows, CountArrayCodec>("rows", Req::No, Skip::IfDefault),
    field<&Def::price>("price", Req::No, Skip::IfZero));
// The required price comes last, so the array form needs nulls for an unset kind and diameter.
VELK_JSON_RECORD(velk::HoleRate, "HoleRate",
    field<&HoleRate::kind>("kind", Req::No, Skip::IfNone),
    field<&HoleRate::diameter>("diameter", Req::No, Skip::IfNone),
    field<&HoleRate::price>("price", Req::Both));
VELK_JSON_RECORD(velk::Extra, "Extra",
    field<&Extra::of>("of", Req::Both),
    field<&Extra::name>("name", Req::Both),
    field<&Extra::per>("per", Req::Both));
VELK_JSON_RECORD(velk::SerialStep, "SerialStep",
    field<&SerialStep::from>("from", Req::Both),
    field<&SerialStep::work>("work", Req::Both));
// `factor` must not be skipped when zero: a missing factor reads as 1, so a zero would come back
// as 1.
VELK_JSON_RECORD(velk::Markup, "Markup",
    field<&Markup::of>("of", Req::Both),
    field<&Markup::factor>("factor"),
    field<&Markup::add>("add", Req::No, Skip::IfZero));
// The name alone makes a valid collection. For the other seven fields null and a missing key read
// alike, and unset ones are not written.
VELK_JSON_RECORD(velk::Collection, "Collection",
    field<&Collection::name>("name", Req::Both),
    field<&Collection::material>("material", Req::No, Skip::IfNone),
    field<&Collection::door_material>("door_material", Req::No, Skip::IfNone),
    field<&Collection::edge>("edge", Req::No, Skip::IfNone),
    field<&Collection::door_edge>("door_edge", Req::No, Skip::IfNone),
    field<&Collection::back>("back", Req::No, Skip::IfNone),
    field<&Collection::countertop>("countertop", Req::No, Skip::IfNone),
    field<&Collection::handle>("handle", Req::No, Skip::IfNone));
// The two price maps use skip_when with a test on the whole record, in place of a ready-made rule.
// A new field belongs at the end, to keep the slots of existing arrays.
VELK_JSON_RECORD(velk::Pricing, "Pricing",
    field<&Pricing::currency>("currency", Req::No, Skip::IfEmpty),
    field<&Pricing::firm>("firm", Req::No, Skip::IfEmpty),
    field<&Pricing::hardware, PriceMapCodec>("hardware", Req::No,
                                             skip_when<[](const Pricing& p) { return detail::no_prices(p.hardware); }>),
    field<&Pricing::cutting>("cutting", Req::No, Skip::IfZero),
    field<&Pricing::edging>("edging", Req::No, Skip::IfZero),
    field<&Pricing::drilling>("drilling", Req::No, Skip::IfZero),
    field<&Pricing::grooving>("grooving", Req::No, Skip::IfZero),
    field<&Pricing::assembly>("assembly", Req::No, Skip::IfZero),
    field<&Pricing::overhead>("overhead", Req::No, Skip::IfZero),
    field<&Pricing::profit>("profit", Req::No, Skip::IfZero),
    field<&Pricing::tax>("tax", Req::No, Skip::IfZero),
    field<&Pricing::holes>("holes", Req::No, Skip::IfEmpty),
    field<&Pricing::cutting_curved>("cutting_curved", Req::No, Skip::IfZero),
    field<&Pricing::install, PriceMapCodec>("install", Req::No,
                                            skip_when<[](const Pricing& p) { return detail::no_prices(p.install); }>),
    field<&Pricing::extras>("extras", Req::No, Skip::IfEmpty),
    field<&Pricing::by_sheets>("by_sheets", Req::No, Skip::IfFalse),
    field<&Pricing::sets>("sets", Req::No, Skip::IfZero),
    field<&Pricing::serial>("serial", Req::No, Skip::IfEmpty),
    field<&Pricing::markups>("markups", Req::No, Skip::IfEmpty),
    field<&Pricing::collections>("collections", Req::No, Skip::IfEmpty));
// `qty` has no zero rule for the same reason as a markup's factor: a missing quantity reads as 1.
VELK_JSON_RECORD(velk::Service, "Service",
    field<&Service::name>("name", Req::Both),
    field<&Service::price>("price", Req::Both),
    field<&Service::qty>("qty"),
    field<&Service::percent>("percent", Req::No, Skip::IfFalse));
VELK_JSON_RECORD(velk::Payment, "Payment",
    field<&Payment::amount>("amount", Req::Both),
    field<&Payment::date>("date"),
    field<&Payment::kind>("kind", Req::No, Skip::IfEmpty),
    field<&Payment::note>("note", Req::No, Skip::IfEmpty));
VELK_JSON_RECORD(velk::State, "State",
    field<&State::state>("state", Req::Both),
    field<&State::date>("date"));
// Each field is skipped when empty or zero. build_order_card_json lists these keys by name, so a
// key renamed here must be renamed there too.
VELK_JSON_RECORD(velk::Order, "Order",
    field<&Order::number>("number", Req::No, Skip::IfEmpty),
    field<&Order::client>("client", Req::No, Skip::IfEmpty),
    field<&Order::phone>("phone", Req::No, Skip::IfEmpty),
    field<&Order::address>("address", Req::No, Skip::IfEmpty),
    field<&Order::manager>("manager", Req::No, Skip::IfEmpty),
    field<&Order::accepted>("accepted", Req::No, Skip::IfEmpty),
    field<&Order::due>("due", Req::No, Skip::IfEmpty),
    field<&Order::note>("note", Req::No, Skip::IfEmpty),
    field<&Order::discount>("discount", Req::No, Skip::IfZero),
    field<&Order::discount_percent>("discount_percent", Req::No, Skip::IfZero),
    field<&Order::services>("services", Req::No, Skip::IfEmpty),
    field<&Order::payments>("payments", Req::No, Skip::IfEmpty),
    field<&Order::states>("states", Req::No, Skip::IfEmpty));
