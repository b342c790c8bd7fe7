#pragma once
// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
#include <string_view>

namespace velk {

bool is_valid_utf8(std::string_view bytes);

}  // namespace velk
