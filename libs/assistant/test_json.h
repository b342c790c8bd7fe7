#pragma once
// JSON literals of the tests, read at once (a test's own text is always valid).
#include <string_view>

#include "core/json/json.h"

namespace velk::assistant::testing {

inline json::Value parse(std::string_view text) { return json::parse(text).value(); }

}  // namespace velk::assistant::testing
