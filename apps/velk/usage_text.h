#pragma once
// The command line's usage text: printed line by line by the help words, and the error of a call
// that names no known command or file.
#include <string_view>

namespace velk {

std::string_view usage_text();

}  // namespace velk
