#pragma once
// For the tests of the tree's forms: the identity frame as a test text writes it, and the array
// form of a tree node, its tag first and then its record's fields.
#include <string_view>
#include <variant>

#include "core/io/schemas_for_tests.h"
#include "core/io/tree/object_tree_json.h"
#include "core/json/test_sources.h"

namespace velk::json_test {

// The identity frame as written in a test text.
inline constexpr std::string_view identity_frame = R"({"origin": [0, 0, 0], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]})";

template <>
struct ArrayForm<Object> {
  template <OwnCodecs own>
  static json::Value write(const Object& o) {
    static constexpr const char* tags[] = {"panel", "block", "furniture"};
    json::Array a{json::Value(tags[o.v.index()])};
    std::visit([&](const auto& r) { append_fields<own>(a, r); }, o.v);
    return a;
  }
};

}  // namespace velk::json_test
