#pragma once
// The text of a script file: UTF-8 with or without its mark, UTF-16 by its mark, else windows-1251.
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

// The file's text, or "{path}: {system error}".
Result<std::string> read_script_text(const std::string& path);

// The decoding of a script file's bytes; malformed sequences become U+FFFD.
std::string decode_script_bytes(std::string_view bytes);

// Single-byte Cyrillic text as UTF-8.
std::string windows_1251_to_utf8(std::string_view bytes);

}  // namespace velk
