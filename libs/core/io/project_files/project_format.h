#pragma once
// The format tags of project files: the one written and the older ones still read.
#include <string_view>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

inline constexpr std::string_view current_project_format = "velk/2";

// The root's `format` text; empty when the root is not an object, or its `format` is missing or
// not a text.
std::string_view project_format_of(const json::Value& root);

// Accepts a root whose format can be read; refuses an unknown tag and an old file that carries
// parts imported from a Bazis model.
Status check_project_format(const json::Value& root);

}  // namespace velk
