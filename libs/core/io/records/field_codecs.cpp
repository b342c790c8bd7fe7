/*
 * Reads and writes the fields whose JSON shape or error wording differs from that of their C++
 * type. Every reader here fills a local first and assigns its target only after the last check, so
 * a failed read leaves the target as it was. The pair and list readers build on CountCodec for
 * their counts, so the 32-bit limit is enforced in one place.
 */
#include "core/io/records/field_codecs.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/json/errors.h"
#include "core/util/utf8.h"

namespace velk::json {

namespace {

// "x", "y" or "z" for a one-byte text naming an axis in either case.
std::optional<std::string> axis_letter(std::string_view s) {
  // Counts bytes, so an empty text is refused before its first byte is read, and a letter of
  // several bytes is refused too.
  if (s.size() != 1) return std::nullopt;
  char c = s[0];
  // Shifts ASCII capitals without using the locale: 'Y' - 'A' + 'a' gives 'y'.
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (c != 'x' && c != 'y' && c != 'z') return std::nullopt;
  return std::string(1, c);
}

// Code points in a well-formed UTF-8 text: the bytes that do not continue a sequence.
std::size_t code_points(std::string_view s) {
  // "ü" is the bytes c3 bc. Masked with c0 they give c0, which counts, and 80, which does not, so
  // the result is 1.
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void AxisCodec::write(Out& out, const std::string& axis) { out.string(axis_letter(axis).value_or("x")); }

Status AxisCodec::read(Source& src, std::string& axis) {
  const std::string s = VELK_TRY(src.read_string("a string"));
  auto letter = axis_letter(s);
  if (!letter) return fail(src.error(fmt::format(msg("axis must be x, y or z, not “{}”"), s)));
  axis = std::move(*letter);
  return {};
}

Status CharacterCodec::read(Source& src, std::string& c) {
  std::string s = VELK_TRY(src.read_string("a character"));
  // Validity is tested before counting, because the count holds only for well-formed text. A
  // letter followed by a combining accent is two code points and is refused.
  if (s.empty() || !is_valid_utf8(s) || code_points(s) != 1)
    return fail(src.error(invalid_value(found_string(s), "a character")));
  c = std::move(s);
  return {};
}

Status NumberPairCodec::read(Source& src, std::array<double, 2>& v) {
  // The catalogue file (read straight from text) words a sheet as an array; documents as a pair.
  const std::string_view shape = src.kind() == SourceKind::Text ? "an array of length 2" : "a tuple of size 2";
  std::array<double, 2> r{};
  VELK_TRY(read_fixed(src, shape, [&] { return Codec<double>::read(src, r[0]); },
                      [&] { return Codec<double>::read(src, r[1]); }));
  v = r;
  return {};
}

Status CountCodec::read(Source& src, std::uint32_t& v) {
  // Takes the full 64-bit range first, so that a count that is merely too large gets its own
  // message below.
  const std::uint64_t n = VELK_TRY(read_unsigned(src, UINT64_MAX, "usize"));
  // Must come before the cast, which would turn 4294967296 into 0.
  if (n > UINT32_MAX) return fail(src.error(invalid_value(found_unsigned(n), "a count no larger than 4294967295")));
  v = static_cast<std::uint32_t>(n);
  return {};
}

Status CountArrayCodec::read(Source& src, std::array<std::uint32_t, 2>& v) {
  std::array<std::uint32_t, 2> r{};
  VELK_TRY(read_fixed(src, "an array of length 2", [&] { return CountCodec::read(src, r[0]); },
                      [&] { return CountCodec::read(src, r[1]); }));
  v = r;
  return {};
}

Status NameCountListCodec::read(Source& src, List& v) {
  VELK_TRY(src.begin_array("a sequence"));
  List items;
  while (VELK_TRY(src.next_element())) {
    std::pair<std::string, std::uint32_t> e;
    VELK_TRY(read_fixed(src, "a tuple of size 2", [&] { return Codec<std::string>::read(src, e.first); },
                        [&] { return CountCodec::read(src, e.second); }));
    items.push_back(std::move(e));
  }
  VELK_TRY(src.end_array());
  v = std::move(items);
  return {};
}

void PriceMapCodec::write(Out& out, const PriceMap& m) {
  out.begin_object();
  for (const auto& [name, price] : m) {
    // Tested before the key goes out, since a key must be followed by a value.
    if (!price) continue;
    out.key(name);
    out.number(*price);
  }
  out.end_object();
}

Status PriceMapCodec::read(Source& src, PriceMap& m) {
  VELK_TRY(src.begin_map("a map"));
  PriceMap read;
  while (auto key = VELK_TRY(src.next_key())) {
    std::string name(*key);
    double price = 0;
    VELK_TRY(Codec<double>::read(src, price));
    // With the same name at 1 and then at 2, the map ends up holding 2.
    read.insert_or_assign(std::move(name), price);
  }
  VELK_TRY(src.end_map());
  m = std::move(read);
  return {};
}

}  // namespace velk::json
