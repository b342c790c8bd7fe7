#pragma once
// The order in which a caller wrote an object's keys. A Value keeps its keys sorted; where a
// caller's order is shown (the window's "[command]" lines) it is carried beside the value.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/json/writer.h"

namespace velk::json {

// Keys, each once, where it was first written.
using KeyOrder = std::vector<std::string>;

// The keys of the object found in a JSON text by following `path` (one key after another; of two
// equal keys the later, as `parse` keeps), in one pass that builds no value. Empty where the path
// leads to no object or the text is not JSON.
KeyOrder key_order(std::string_view text, std::initializer_list<std::string_view> path = {});

// `value` written with an object's own keys in `order` first, then the others in byte order;
// nested values as `write_value` writes them. Keys of `order` that it lacks are passed over.
void write_in_order(Out& out, const Value& value, const KeyOrder& order);

// The same as compact JSON. With a limit, the text stops after about that many bytes (at a whole
// character) and ends with "…": a log line then quotes a large value without writing it out.
std::string compact_in_order(const Value& value, const KeyOrder& order, std::size_t limit = std::string::npos);

}  // namespace velk::json
