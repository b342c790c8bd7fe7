#pragma once
// The fixed English text that begins every chat's system text.
#include <string_view>

namespace velk {

extern const std::string_view chat_builtin_prompt;

}  // namespace velk
