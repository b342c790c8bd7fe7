#pragma once
// For the tests of the tree's forms: the identity frame as a test text writes it.
#include <string_view>
#include <variant>

#include "core/io/tree/object_tree_json.h"
#include "core/json/testing/sources.h"

namespace velk::json_test {

// The identity frame as written in a test text.
inline constexpr std::string_view identity_frame = R"({"origin": [0, 0, 0], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]})";

}  // namespace velk::json_test
