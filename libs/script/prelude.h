#pragma once
// The built-in script text every run evaluates before the user's script: the objects BAZIS-Script
// programs expect, built on the bridge function `__h`.
#include <string_view>

namespace velk {

std::string_view prelude_text();

}  // namespace velk
