#pragma once
// A JSON value written as text, for tests that build parameters and expected values (a test's own
// text is always valid).
#include <string_view>

#include "core/json/text_source.h"
#include "core/json/value.h"

namespace velk::test {

inline json::Value j(std::string_view text) { return json::parse(text).value(); }

}  // namespace velk::test
