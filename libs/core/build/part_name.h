#pragma once
// Part names in the user's language. The English key is the name until the translation
// tables are linked in; then this one function becomes translate(key).
#include <string>
#include <string_view>

namespace velk {

inline std::string part_name(std::string_view key) { return std::string(key); }

}  // namespace velk
