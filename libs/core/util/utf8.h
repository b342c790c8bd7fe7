#pragma once
// UTF-8 text helpers: checking, mending, and the case and blank handling that name lookups need.
#include <string>
#include <string_view>

namespace velk {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool is_valid_utf8(std::string_view s);

// The text with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed subpart
// (the Unicode recommendation, so "\xE2\x82" becomes one U+FFFD and "\xFF\xFF" two).
std::string to_valid_utf8(std::string_view s);

// Lower case of every character (simple Unicode case mapping); ill-formed bytes become U+FFFD.
std::string utf8_to_lower(std::string_view s);

// The text without Unicode white space at either end.
std::string_view trim_white_space(std::string_view s);

}  // namespace velk
