#pragma once
// The order in which a caller wrote an object's keys. A Value keeps its keys sorted; where a
// caller's order is shown (the window's "[command]" lines) it is carried beside the value.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"

namespace velk::json {

// Keys, each once, where it was first written.
using KeyOrder = std::vector<std::string>;

// The keys of the object found in a JSON text by following `path` (one key after another; of two
// equal keys the later, as `parse` keeps), in one pass that builds no value. Empty where the path
// leads to no object or the text is not JSON.
KeyOrder key_order(std::string_view text, std::initializer_list<std::string_view> path = {});

// Compact JSON of `value` with an object's own keys in `order` first, then the others in byte
// order; nested values as `to_compact` writes them. Keys of `order` that it lacks are passed over.
std::string compact_in_order(const Value& value, const KeyOrder& order);

}  // namespace velk::json
