#pragma once
// UTF-16 code units to UTF-8: what the engine's strings and UTF-16 script files hold.
#include <span>
#include <string>

namespace velk {

// Pairs of surrogates become one character; a lone surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::span<const char16_t> units);

}  // namespace velk
