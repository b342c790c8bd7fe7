#pragma once
// The catalogue records in their JSON forms: a text writer (one value in a pretty text under way),
// a value writer, and a reader from any source (parsed value, buffered content or JSON text;
// object or array form).
#include "core/io/records/fastener_def_json.h"
#include "core/io/records/material_json.h"
#include "core/io/records/order_json.h"
#include "core/io/records/pricing_json.h"
#include "core/json/json.h"
#include "core/util/result.h"

namespace velk {

json::Value serialize_material_value(const Material& m);
Result<Material> read_material(json::Source& src);

json::Value serialize_edge_material_value(const EdgeMaterial& e);
Result<EdgeMaterial> read_edge_material(json::Source& src);

json::Value serialize_fastener_inst_value(const FastenerInst& f);

void serialize_guide_text(json::Out& out, const Guide& g);
Result<Guide> read_guide(json::Source& src);

Result<Def> read_def(json::Source& src);

json::Value serialize_hole_def_value(const HoleDef& h);

json::Value serialize_pricing_value(const Pricing& p);
Result<Pricing> read_pricing(json::Source& src);

Result<Collection> read_collection(json::Source& src);

json::Value serialize_order_value(const Order& o);
Result<Order> read_order(json::Source& src);

Result<Service> read_service(json::Source& src);

json::Value serialize_payment_value(const Payment& p);


// The parameters of order.set: the card's ten keys, the texts as "" and the discounts as the
// whole number 0 where the order holds nothing; never the services, payments or states.
json::Value build_order_card_json(const Order& o);

}  // namespace velk
