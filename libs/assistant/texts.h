#pragma once
// Texts the assistant's parts share.
#include <cstddef>
#include <string>
#include <string_view>

namespace velk::assistant {

// Text of a reply quoted in an error is cut to this many characters.
inline constexpr std::size_t quoted_reply_chars = 300;

// The first `count` characters (not bytes) of a UTF-8 text, the whole text when shorter.
std::string first_chars(std::string_view text, std::size_t count);

std::string stopped_by_user_text();

}  // namespace velk::assistant
