/*
 * Converts the kitchen decor record, its walls and its raw JSON parameters to and from JSON. The
 * record's table handles the plain fields, while walls and raw values have hand-written codecs.
 * Raw text is normalised by raw_json on the way in and parsed again on the way out.
 */
#include "core/io/units/kitchen_decor_json.h"

#include "core/io/enum_names.h"

// Since made is required and comes last, an array must fill all 12 places.
VELK_JSON_RECORD(velk::KitchenDecor, "KitchenDecor",
    field<&KitchenDecor::origin>("origin", Req::Both),
    field<&KitchenDecor::right_x>("right_x", Req::Both),
    field<&KitchenDecor::has_right>("has_right", Req::Both),
    // May be left out of an object, yet needs its place (null for none) in an array.
    field<&KitchenDecor::front_wall>("front_wall", Req::Array),
    field<&KitchenDecor::wall_bottom>("wall_bottom", Req::Both),
    field<&KitchenDecor::walls>("walls", Req::Both),
    field<&KitchenDecor::countertops>("countertops"),
    field<&KitchenDecor::plinth>("plinth", Req::No, Skip::IfNone),
    field<&KitchenDecor::top_plinth>("top_plinth", Req::No, Skip::IfNone),
    field<&KitchenDecor::visor>("visor", Req::No, Skip::IfNone),
    field<&KitchenDecor::cornice>("cornice", Req::No, Skip::IfNone),
    field<&KitchenDecor::made>("made", Req::Both));

namespace velk::json {

namespace {

// These values index names::wall, and write also uses the variant's own index there, so all three
// orders must agree.
enum WallIndex : std::size_t { back_wall, left_wall, right_wall };

}  // namespace

void Codec<Wall>::write(Out& out, const Wall& w) {
  if (const auto* right = std::get_if<WallRight>(&w)) {
    out.begin_object();
    out.key(names::wall[right_wall]);
    out.number(right->x);
    out.end_object();
    return;
  }
  out.string(names::wall[w.index()]);
}

// Accepts "Left" or {"Left": null}, but "Right" only as {"Right": 120}, because its x has no
// default here.
Status Codec<Wall>::read(Source& src, Wall& w) {
  const Variant v = VELK_TRY(src.begin_variant(names::wall));
  if (v.index == right_wall) {
    if (!v.has_body) return fail(src.error(invalid_type("unit variant", "newtype variant")));
    WallRight right;
    VELK_TRY(Codec<double>::read(src, right.x));
    VELK_TRY(src.end_variant());
    // Assigned only once the body has been read and closed, so a failed read leaves w unchanged.
    w = right;
    return {};
  }
  // A plain name has no body, so there is nothing to close.
  if (v.has_body) {
    VELK_TRY(src.unit_body());
    VELK_TRY(src.end_variant());
  }
  if (v.index == back_wall) w = WallBack{};
  else w = WallLeft{};
  return {};
}

void Codec<RawJson>::write(Out& out, const RawJson& r) {
  // The text always comes from a value (raw_json or a reader), so it parses; should it not, null
  // keeps the written document valid.
  auto v = parse(r.text);
  if (v) write_value(out, *v);
  else out.null();
}

Status Codec<RawJson>::read(Source& src, RawJson& r) {
  const Value v = VELK_TRY(src.read_value());
  // Normalising here makes {"b":1,"a":2} and {"a":2,"b":1} store the same text.
  r = raw_json(v);
  return {};
}

}  // namespace velk::json

namespace velk {

RawJson raw_json(const json::Value& v) { return RawJson{json::to_compact(v)}; }

json::Value serialize_kitchen_decor_value(const KitchenDecor& d) { return json::to_json(d); }
void serialize_kitchen_decor_text(json::Out& out, const KitchenDecor& d) { json::Codec<KitchenDecor>::write(out, d); }

json::Value serialize_wall_value(const Wall& w) { return json::to_json(w); }
void serialize_wall_text(json::Out& out, const Wall& w) { json::Codec<Wall>::write(out, w); }

}  // namespace velk
