#pragma once
// Base64 with the standard alphabet and "=" padding: binary contents inside JSON.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace velk {

// Four characters per three bytes, padded, no line breaks.
std::string base64_encode(std::span<const std::uint8_t> bytes);
std::string base64_encode(std::string_view bytes);

// Drops blanks, tabs, line and form feeds and carriage returns anywhere, then decodes group by group.
// Fails with "base64: wrong length", "base64: bad padding" or "base64: bad character".
Result<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace velk
