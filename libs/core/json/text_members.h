#pragma once
// Members of a JSON text read without building the rest of it: a large document costs then only
// what is taken from it.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/json/value.h"

namespace velk::json {

// The text of the value found by following `path` (one key after another; of two equal keys the
// later, as `parse` keeps), as it is written; none where the path leads nowhere or the text is not
// JSON.
std::optional<std::string_view> member_text(std::string_view text, std::initializer_list<std::string_view> path);

// The object of a JSON object text with only the members whose key `wanted` accepts, each built as
// `parse` builds it; the others are passed over unbuilt. An empty object for a text that is no
// object or not JSON.
Value chosen_members(std::string_view text, const std::function<bool(std::string_view)>& wanted);

}  // namespace velk::json
