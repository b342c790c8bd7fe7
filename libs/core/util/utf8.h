#pragma once
// UTF-8 text helpers: checking, mending, and the case and blank handling that name lookups need.
#include <cstddef>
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

// A value as a message quotes it: at most `max_chars` characters, cut at a character boundary
// with "…" after, so that a huge bad value never makes a huge error line.
inline constexpr std::size_t quoted_value_chars = 200;
std::string clip_for_message(std::string_view s, std::size_t max_chars = quoted_value_chars);

// The text without Unicode white space at either end.
std::string_view trim_white_space(std::string_view s);

// A text from outside made safe to print on a terminal: every control character (C0, DEL and the
// C1 range, which can set a title or clear the screen) written as \xNN or \u00NN. Valid UTF-8
// in, valid UTF-8 out.
std::string control_escaped(std::string_view s);

// One character decoded at a byte offset: its code point and length in bytes. An ill-formed
// sequence gives U+FFFD, valid false, and the length of its maximal ill-formed subpart.
struct Utf8Char {
  char32_t cp = 0xFFFD;
  std::size_t length = 1;
  bool valid = false;
};
Utf8Char decode_utf8(std::string_view s, std::size_t offset);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void append_utf8(std::string& out, char32_t cp);

}  // namespace velk
