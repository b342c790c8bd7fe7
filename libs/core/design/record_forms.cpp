/*
 * Pairs the JSON writer and reader of each record type in one RecordForm, so that patching code
 * can turn a record into a value and back without knowing its type.
 */
#include "core/design/record_forms.h"

#include "core/io/records/records_json.h"
#include "core/io/tree/tree_json.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"
#include "core/io/units/room_json.h"

namespace velk {

namespace {
// The readers take a json::Source, so this wraps a value in one. `Read` is a template argument,
// which leaves a plain function whose address fits in the form.
template <class T, Result<T> (*Read)(json::Source&)>
Result<T> read_value(const json::Value& v) {
  json::ValueSource src(v);
  return Read(src);
}

// Each instantiation owns one constant that lives as long as the program, so the returned
// reference stays valid and may be kept.
template <class T, json::Value (*Write)(const T&), Result<T> (*Read)(json::Source&)>
const RecordForm<T>& form() {
  static constexpr RecordForm<T> f{Write, read_value<T, Read>};
  return f;
}
}  // namespace

const RecordForm<Countertop>& countertop_form() {
  return form<Countertop, serialize_countertop_value, read_countertop>();
}
const RecordForm<Molding>& molding_form() { return form<Molding, serialize_molding_value, read_molding>(); }
const RecordForm<Material>& material_form() { return form<Material, serialize_material_value, read_material>(); }
const RecordForm<EdgeMaterial>& edge_material_form() {
  return form<EdgeMaterial, serialize_edge_material_value, read_edge_material>();
}
const RecordForm<Cabinet>& cabinet_form() { return form<Cabinet, serialize_cabinet_value, read_cabinet>(); }
const RecordForm<Pricing>& pricing_form() { return form<Pricing, serialize_pricing_value, read_pricing>(); }
const RecordForm<FreePanel>& free_panel_form() {
  return form<FreePanel, serialize_free_panel_value, read_free_panel>();
}
const RecordForm<Block>& block_form() { return form<Block, serialize_block_value, read_block>(); }

}  // namespace velk
