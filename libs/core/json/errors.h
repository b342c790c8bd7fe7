#pragma once
// The texts of reading errors, and how a value that was found is named in them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velk::json {

std::string missing_field(std::string_view key);      // missing field `key`
std::string duplicate_field(std::string_view key);    // duplicate field `key`
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);
std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::uint64_t length, std::string_view expected);

// `a`; `a` or `b`; one of `a`, `b`, `c`
std::string expected_names(std::span<const std::string_view> names);

// Renderings of what was found: integer `5`, floating point `2.0`, string "a\"b", ...
std::string found_unsigned(std::uint64_t u);
std::string found_signed(std::int64_t i);
std::string found_float(double d);
std::string found_string(std::string_view s);

// " at line L column C" for a byte offset into a text: lines from 1, columns in bytes.
std::string position_suffix(std::string_view text, std::size_t offset);

}  // namespace velk::json
