#pragma once
#include <string_view>

namespace velk {

// What `velk -V` and `velk --version` print.
inline constexpr std::string_view version_text = "velk 0.5.0";

}  // namespace velk
