/*
 * Turns the raw bytes of a script into UTF-8, choosing the encoding from the bytes alone. A file
 * is read whole, then decode_script_bytes tries its tests in a fixed order, and the single-byte
 * code page takes what no earlier test claims. The decoders keep no state, so the same bytes give
 * the same text.
 */
#include "script/script_text.h"

#include <array>
#include <vector>

#include "core/util/read_file.h"
#include "core/util/utf8.h"
#include "script/utf16.h"

namespace velk {

namespace {

// Bytes 0x80 to 0xFF; 0x98, which the code page leaves open, keeps its C1 control as browsers read it.
constexpr std::array<char16_t, 64> cp1251_upper_half = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

std::string utf16_bytes_to_utf8(std::string_view bytes, bool big_endian) {
  std::vector<char16_t> units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    // With the low byte first, 1F 04 gives hi = 0x04 and lo = 0x1F, so the unit is 0x041F.
    const auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    units.push_back(static_cast<char16_t>(hi << 8 | lo));
  }
  std::string text = utf16_to_utf8(units);
  // The loop stops before an unpaired last byte, so one U+FFFD stands for it here.
  if (bytes.size() % 2 != 0) append_utf8(text, 0xFFFD);
  return text;
}

bool starts_with(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

std::string windows_1251_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // 0xCF takes the second branch: 0x0410 + 0x0F = 0x041F. 0xA8 takes the third: entry 0x28 of
    // the table, 0x0401.
    if (b < 0x80) out += c;
    else if (b >= 0xC0) append_utf8(out, 0x0410 + (b - 0xC0));
    else append_utf8(out, cp1251_upper_half[b - 0x80]);
  }
  return out;
}

std::string decode_script_bytes(std::string_view bytes) {
  if (starts_with(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Checking this before the UTF-16 marks loses no marked file, because 0xFF and 0xFE never occur
  // in valid UTF-8.
  if (is_valid_utf8(bytes)) return std::string(bytes);
  if (starts_with(bytes, "\xEF\xBB\xBF")) return to_valid_utf8(bytes.substr(3));
  if (starts_with(bytes, "\xFF\xFE")) return utf16_bytes_to_utf8(bytes.substr(2), false);
  if (starts_with(bytes, "\xFE\xFF")) return utf16_bytes_to_utf8(bytes.substr(2), true);
  return windows_1251_to_utf8(bytes);
}

Result<std::string> read_script_text(const std::string& path) {
  auto bytes = read_file(path);
  if (!bytes) return fail(path + ": " + bytes.error());
  return decode_script_bytes(*bytes);
}

}  // namespace velk
