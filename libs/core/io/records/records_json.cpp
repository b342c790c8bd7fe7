#include "core/io/records/records_json.h"
#include "core/io/records/fastener_def_schema.h"
#include "core/io/records/material_schema.h"
#include "core/io/records/order_schema.h"
#include "core/io/records/pricing_schema.h"

namespace velk {

// Each record's operations are the engine's, by the record's codec.
#define VELK_CATALOGUE_RECORD_TEXT_AND_READER(R, name)                                             \
  void serialize_##name##_text(json::Out& out, const R& r) { json::Codec<R>::write(out, r); }   \
  Result<R> read_##name(json::Source& src) { return json::read_from<R>(src); }
#define VELK_CATALOGUE_RECORD_JSON(R, name)      \
  VELK_CATALOGUE_RECORD_TEXT_AND_READER(R, name) \
  json::Value serialize_##name##_value(const R& r) { return json::to_json(r); }

VELK_CATALOGUE_RECORD_JSON(Material, material)
VELK_CATALOGUE_RECORD_JSON(EdgeMaterial, edge_material)
VELK_CATALOGUE_RECORD_JSON(FastenerInst, fastener_inst)
VELK_CATALOGUE_RECORD_JSON(Guide, guide)
VELK_CATALOGUE_RECORD_JSON(Def, def)
VELK_CATALOGUE_RECORD_JSON(HoleDef, hole_def)
VELK_CATALOGUE_RECORD_JSON(Pricing, pricing)
VELK_CATALOGUE_RECORD_JSON(Collection, collection)
VELK_CATALOGUE_RECORD_JSON(SerialStep, serial_step)
VELK_CATALOGUE_RECORD_JSON(Markup, markup)
VELK_CATALOGUE_RECORD_JSON(HoleRate, hole_rate)
VELK_CATALOGUE_RECORD_JSON(Extra, extra)
VELK_CATALOGUE_RECORD_JSON(Order, order)
VELK_CATALOGUE_RECORD_JSON(Service, service)
VELK_CATALOGUE_RECORD_JSON(Payment, payment)
VELK_CATALOGUE_RECORD_TEXT_AND_READER(State, state)

#undef VELK_CATALOGUE_RECORD_JSON
#undef VELK_CATALOGUE_RECORD_TEXT_AND_READER

json::Value build_order_card_json(const Order& o) {
  json::Value v = serialize_order_value(o);
  if (!v.is_object()) return v;
  json::Object& card = v.as_object();
  for (const char* list : {"services", "payments", "states"}) card.erase(list);
  for (const char* text : {"number", "client", "phone", "address", "manager", "accepted", "due", "note"})
    if (!card.find(text)) card.insert(text, json::Value(""));
  for (const char* number : {"discount", "discount_percent"})
    if (!card.find(number)) card.insert(number, json::Value(0));
  return v;
}

}  // namespace velk

VELK_JSON_INSTANTIATE_RECORD(velk::Material);
VELK_JSON_INSTANTIATE_RECORD(velk::EdgeMaterial);
VELK_JSON_INSTANTIATE_RECORD(velk::FastenerInst);
VELK_JSON_INSTANTIATE_RECORD(velk::Guide);
VELK_JSON_INSTANTIATE_RECORD(velk::HoleDef);
VELK_JSON_INSTANTIATE_RECORD(velk::Def);
VELK_JSON_INSTANTIATE_RECORD(velk::HoleRate);
VELK_JSON_INSTANTIATE_RECORD(velk::Extra);
VELK_JSON_INSTANTIATE_RECORD(velk::SerialStep);
VELK_JSON_INSTANTIATE_RECORD(velk::Markup);
VELK_JSON_INSTANTIATE_RECORD(velk::Collection);
VELK_JSON_INSTANTIATE_RECORD(velk::Pricing);
VELK_JSON_INSTANTIATE_RECORD(velk::Service);
VELK_JSON_INSTANTIATE_RECORD(velk::Payment);
VELK_JSON_INSTANTIATE_RECORD(velk::State);
VELK_JSON_INSTANTIATE_RECORD(velk::Order);
