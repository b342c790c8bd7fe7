/*
 * Turns model records into JSON objects field by field, so that a bridge answer can carry them to
 * a script. Every form is a plain function of one record with no shared state, which lets forms_of
 * take it as a function pointer and map a whole list. A value that may be missing goes one of two
 * ways: the key stays with null, or the key is left out.
 */
#include "script/bridge_forms.h"

#include <optional>
#include <string>

namespace velk {

json::Value number_array(std::span<const double> xs) {
  json::Array out;
  for (const double x : xs) out.emplace_back(x);
  return out;
}

namespace {

// Calls the form only when a value is there, so the key stays in the object either way: a trim of
// 10 gives 10, an unset one null.
template <class T, class F>
json::Value or_null(const std::optional<T>& v, F form) {
  return v ? form(*v) : json::Value();
}

// NaN differs from 0, so it passes this test and its key stays; only a true zero drops the key.
void put_unless_zero(json::Object& o, std::string key, double v) {
  if (v != 0) o.insert(std::move(key), v);
}

void put_unless_empty(json::Object& o, std::string key, const std::string& v) {
  if (!v.empty()) o.insert(std::move(key), v);
}

}  // namespace

json::Value material_form(const Material& m) {
  json::Object o;
  o.insert("name", m.name);
  o.insert("article", m.article);
  o.insert("thickness", m.thickness);
  o.insert("sheet", number_array(m.sheet));
  o.insert("coef", m.coef);
  o.insert("trim", or_null(m.trim, [](double v) { return json::Value(v); }));
  o.insert("kerf", or_null(m.kerf, [](double v) { return json::Value(v); }));
  o.insert("texture", or_null(m.texture, [](const std::string& v) { return json::Value(v); }));
  o.insert("texture_size", or_null(m.texture_size, [](const Pair& v) { return number_array(v); }));
  put_unless_zero(o, "price", m.price);
  put_unless_zero(o, "weight", m.weight);
  // Unlike the four optionals above, an unset edge leaves no key at all.
  if (m.edge) o.insert("edge", *m.edge);
  return o;
}

json::Value edge_banding_form(const EdgeMaterial& e) {
  json::Object o;
  o.insert("name", e.name);
  o.insert("article", e.article);
  o.insert("thickness", e.thickness);
  o.insert("width", e.width);
  put_unless_zero(o, "price", e.price);
  put_unless_zero(o, "allowance", e.allowance);
  // Written only when false, so a missing key means true. edge_band_form writes both values.
  if (!e.clip) o.insert("clip", false);
  put_unless_zero(o, "overhang", e.overhang);
  put_unless_empty(o, "sign", e.sign);
  return o;
}

json::Value edge_band_form(const Edge& e) {
  json::Object o;
  o.insert("material", e.material);
  o.insert("thickness", e.thickness);
  o.insert("width", e.width);
  o.insert("allowance", e.allowance);
  o.insert("clip", e.clip);
  o.insert("segment", json::Value(std::uint64_t{e.segment}));
  put_unless_zero(o, "overhang", e.overhang);
  put_unless_empty(o, "sign", e.sign);
  return o;
}

json::Value hole_form(const Hole& h) {
  json::Object o;
  o.insert("pos", number_array(h.pos));
  o.insert("dir", number_array(h.dir));
  o.insert("diameter", h.diameter);
  o.insert("depth", h.depth);
  return o;
}

json::Value frame_form(const Frame& f) {
  json::Object o;
  o.insert("origin", number_array(f.origin));
  o.insert("x", number_array(f.x));
  o.insert("y", number_array(f.y));
  o.insert("z", number_array(f.z));
  return o;
}

json::Value seg_form(const Seg& s) {
  json::Object fields;
  const char* variant = "Line";
  if (const auto* l = std::get_if<SegLine>(&s)) {
    fields.insert("a", number_array(l->a));
    fields.insert("b", number_array(l->b));
  } else if (const auto* a = std::get_if<SegArc>(&s)) {
    variant = "Arc";
    fields.insert("a", number_array(a->a));
    fields.insert("b", number_array(a->b));
    fields.insert("c", number_array(a->c));
    fields.insert("ccw", a->ccw);
  } else {
    // The last alternative is taken without a test: a fourth one added to Seg would make std::get
    // throw here instead of passing as a circle.
    const auto& c = std::get<SegCircle>(s);
    variant = "Circle";
    fields.insert("c", number_array(c.c));
    fields.insert("r", c.r);
  }
  // The single outer key tells the reader which fields to expect, as in {"Circle": {"c": [5, 5],
  // "r": 2}}.
  json::Object o;
  o.insert(variant, std::move(fields));
  return o;
}

}  // namespace velk
