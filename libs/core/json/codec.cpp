/*
 * Holds the codec bodies that need no template. Each asks the Source for a raw item, checks it
 * against the target type, and on a mismatch hands the message to src.error before failing. The
 * target is assigned only once the value has passed, so a failed read here leaves it as it was.
 */
#include "core/json/codec.h"

#include "core/util/utf8.h"

namespace velk::json {

namespace {

// The code point of a text that is exactly one well-formed character.
std::optional<char32_t> single_char(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const Utf8Char d = decode_utf8(s, 0);
  // The first character must span the whole text: "ab" decodes to one byte of two and is refused,
  // "é" to two of two and passes.
  if (!d.valid || d.length != s.size()) return std::nullopt;
  return d.cp;
}

}  // namespace

Result<std::size_t> read_unit_variant(Source& src, std::span<const std::string_view> names) {
  const Variant v = VELK_TRY(src.begin_variant(names));
  // The object form must be read through to its end, or the next read would start inside it.
  if (v.has_body) {
    VELK_TRY(src.unit_body());
    VELK_TRY(src.end_variant());
  }
  return v.index;
}

Status Codec<bool>::read(Source& src, bool& v) {
  v = VELK_TRY(src.read_bool());
  return {};
}

Status Codec<double>::read(Source& src, double& v) {
  // The number read in place, not copied out of its result (see read_table_contents).
  const Result<Number> n = src.read_number("f64");
  if (!n) return fail(n.error());
  v = n->as_double();
  return {};
}

Result<std::uint64_t> read_unsigned(Source& src, std::uint64_t max, std::string_view expected) {
  const Result<Number> read = src.read_number(expected);  // read in place, as in Codec<double>
  if (!read) return fail(read.error());
  const Number& n = *read;
  if (n.kind == Type::Float) return fail(src.error(invalid_type(n.found(), expected)));
  // The sign is tested before n.u is used, so -1 never reaches the range comparison.
  if (n.kind == Type::Signed || n.u > max) return fail(src.error(invalid_value(n.found(), expected)));
  return n.u;
}

Result<std::int64_t> read_signed(Source& src, std::int64_t min, std::int64_t max, std::string_view expected) {
  const Result<Number> read = src.read_number(expected);
  if (!read) return fail(read.error());
  const Number& n = *read;
  if (n.kind == Type::Float) return fail(src.error(invalid_type(n.found(), expected)));
  if (n.kind == Type::Unsigned) {
    // Compared as unsigned, so max must not be negative. With the i32 range 2147483648 is refused
    // here, and whatever passes fits the cast.
    if (n.u > static_cast<std::uint64_t>(max)) return fail(src.error(invalid_value(n.found(), expected)));
    return static_cast<std::int64_t>(n.u);
  }
  if (n.i < min) return fail(src.error(invalid_value(n.found(), expected)));
  return n.i;
}

void Codec<char32_t>::write(Out& out, char32_t v) {
  std::string s;
  append_utf8(s, v);
  out.string(s);
}

Status Codec<char32_t>::read(Source& src, char32_t& v) {
  const std::string s = VELK_TRY(src.read_string("a character"));
  auto c = single_char(s);
  if (!c) return fail(src.error(invalid_value(found_string(s), "a character")));
  v = *c;
  return {};
}

}  // namespace velk::json
