/*
 * Gives an enumeration value as its stored name, either as plain text through one shared table
 * lookup or as a JSON value through json::to_json.
 */
#include "core/io/units/unit_enums_json.h"

#include "core/json/json.h"

namespace velk {

namespace {

template <class E>
std::string stored_text(E v) {
  // The enumerator's number is the index, so it must lie within the table.
  return std::string(json::EnumNames<E>::names[static_cast<std::size_t>(v)]);
}

}  // namespace

std::string handle_place_to_str(HandlePlace p) { return stored_text(p); }
std::string end_to_str(End e) { return stored_text(e); }
std::string lift_to_str(Lift l) { return stored_text(l); }
std::string runners_to_str(Runners r) { return stored_text(r); }
std::string hinge_side_to_str(HingeSide h) { return stored_text(h); }

json::Value serialize_item_kind_value(ItemKind k) { return json::to_json(k); }
json::Value serialize_side_value(Side s) { return json::to_json(s); }
json::Value serialize_molding_kind_value(MoldingKind k) { return json::to_json(k); }

}  // namespace velk
