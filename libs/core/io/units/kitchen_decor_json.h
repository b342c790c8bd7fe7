#pragma once
// The JSON form of what the kitchen layout laid besides its units: the kitchen walls with the ids
// along them, and the layout's decor parameters kept as raw JSON.
#include <string_view>
#include <tuple>

#include "core/json/json.h"
#include "core/model/kitchen_decor.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::KitchenDecor);

namespace velk::json {

// "Back", "Left", or {"Right": x}. Read from a name or a one-key object; "Right" needs its number.
template <>
struct Codec<Wall> {
  static void write(Out& out, const Wall& w);
  static Status read(Source& src, Wall& w);
};

// Any JSON value but null, kept as its compact text with sorted keys so that equal values compare
// equal; written back as the value it holds.
template <>
struct Codec<RawJson> {
  static void write(Out& out, const RawJson& r);
  static Status read(Source& src, RawJson& r);
};

}  // namespace velk::json

namespace velk {

json::Value serialize_kitchen_decor_value(const KitchenDecor& d);
void serialize_kitchen_decor_text(json::Out& out, const KitchenDecor& d);

json::Value serialize_wall_value(const Wall& w);
void serialize_wall_text(json::Out& out, const Wall& w);

// The raw JSON of a value, as the decor keeps it.
RawJson raw_json(const json::Value& v);

}  // namespace velk
