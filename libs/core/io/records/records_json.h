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

void serialize_material_text(json::Out& out, const Material& m);
json::Value serialize_material_value(const Material& m);
Result<Material> read_material(json::Source& src);

void serialize_edge_material_text(json::Out& out, const EdgeMaterial& e);
json::Value serialize_edge_material_value(const EdgeMaterial& e);
Result<EdgeMaterial> read_edge_material(json::Source& src);

void serialize_fastener_inst_text(json::Out& out, const FastenerInst& f);
json::Value serialize_fastener_inst_value(const FastenerInst& f);
Result<FastenerInst> read_fastener_inst(json::Source& src);

void serialize_guide_text(json::Out& out, const Guide& g);
json::Value serialize_guide_value(const Guide& g);
Result<Guide> read_guide(json::Source& src);

void serialize_def_text(json::Out& out, const Def& d);
json::Value serialize_def_value(const Def& d);
Result<Def> read_def(json::Source& src);

void serialize_hole_def_text(json::Out& out, const HoleDef& h);
json::Value serialize_hole_def_value(const HoleDef& h);
Result<HoleDef> read_hole_def(json::Source& src);

void serialize_pricing_text(json::Out& out, const Pricing& p);
json::Value serialize_pricing_value(const Pricing& p);
Result<Pricing> read_pricing(json::Source& src);

void serialize_collection_text(json::Out& out, const Collection& c);
json::Value serialize_collection_value(const Collection& c);
Result<Collection> read_collection(json::Source& src);

void serialize_serial_step_text(json::Out& out, const SerialStep& s);
json::Value serialize_serial_step_value(const SerialStep& s);
Result<SerialStep> read_serial_step(json::Source& src);

void serialize_markup_text(json::Out& out, const Markup& m);
json::Value serialize_markup_value(const Markup& m);
Result<Markup> read_markup(json::Source& src);

void serialize_hole_rate_text(json::Out& out, const HoleRate& h);
json::Value serialize_hole_rate_value(const HoleRate& h);
Result<HoleRate> read_hole_rate(json::Source& src);

void serialize_extra_text(json::Out& out, const Extra& e);
json::Value serialize_extra_value(const Extra& e);
Result<Extra> read_extra(json::Source& src);

void serialize_order_text(json::Out& out, const Order& o);
json::Value serialize_order_value(const Order& o);
Result<Order> read_order(json::Source& src);

void serialize_service_text(json::Out& out, const Service& s);
json::Value serialize_service_value(const Service& s);
Result<Service> read_service(json::Source& src);

void serialize_payment_text(json::Out& out, const Payment& p);
json::Value serialize_payment_value(const Payment& p);
Result<Payment> read_payment(json::Source& src);

// A state's value is written inline by the order's list writer.
void serialize_state_text(json::Out& out, const State& s);
Result<State> read_state(json::Source& src);

// The parameters of order.set: the card's ten keys, the texts as "" and the discounts as the
// whole number 0 where the order holds nothing; never the services, payments or states.
json::Value build_order_card_json(const Order& o);

}  // namespace velk
