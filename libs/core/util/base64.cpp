/*
 * Turns bytes into padded base64 text and back. Encoding packs up to three bytes into a 24-bit
 * group and cuts it into four six-bit indexes into alphabet. Decoding strips white space and
 * reverses this through the values table, which is built from alphabet at compile time, so the two
 * directions cannot disagree.
 */
#include "core/util/base64.h"

#include <algorithm>
#include <array>

#include "core/util/message.h"

namespace velk {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> make_values() {
  std::array<int, 256> v{};
  v.fill(-1);
  for (std::size_t i = 0; i < alphabet.size(); ++i) v[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  return v;
}
constexpr std::array<int, 256> values = make_values();

// Vertical tab is not among them: it is a bad character.
bool is_skipped_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

// "fo" makes the group 0x666F00, cut into 25, 38, 60 and 0; the last index has no byte behind it
// and becomes '=', giving "Zm8=".
std::string base64_encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    out += alphabet[(group >> 18) & 63];
    out += alphabet[(group >> 12) & 63];
    out += n > 1 ? alphabet[(group >> 6) & 63] : '=';
    out += n > 2 ? alphabet[group & 63] : '=';
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  return base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Result<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!is_skipped_space(c)) clean += c;
  if (clean.size() % 4 != 0) return fail(msg("base64: wrong length"));

  std::vector<std::uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t g = 0; g < clean.size(); g += 4) {
    std::string_view group(clean.data() + g, 4);
    std::size_t pads = 0;
    while (pads < 4 && group[3 - pads] == '=') ++pads;
    // One character carries only six bits, too few for a byte, so a group needs at least two.
    if (pads >= 3) return fail(msg("base64: bad padding"));
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4 - pads; ++k) {
      char c = group[k];
      if (c == '=') return fail(msg("base64: bad padding"));
      // Where char is signed, a character above 127 would be a negative index without the cast.
      int v = values[static_cast<unsigned char>(c)];
      if (v < 0) return fail(msg("base64: bad character"));
      bits |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
    }
    // Bits of the last character that do not fill a whole byte are dropped unchecked.
    out.push_back(static_cast<std::uint8_t>(bits >> 16));
    // "Zm8=" has one pad, so two bytes come out: 0x66 and 0x6F.
    if (pads < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
    if (pads < 1) out.push_back(static_cast<std::uint8_t>(bits));
  }
  return out;
}

}  // namespace velk
