/*
 * Words the errors that reading JSON can give. The found_ functions describe what stood in the
 * input, and invalid_type and invalid_value set that beside what was expected. These texts carry
 * no position; position_suffix makes that part separately from the text and a byte offset.
 */
#include "core/json/errors.h"

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/json/number_format.h"
#include "core/util/utf8.h"

namespace velk::json {

std::string missing_field(std::string_view key) { return fmt::format(msg("missing field `{}`"), key); }
std::string duplicate_field(std::string_view key) { return fmt::format(msg("duplicate field `{}`"), key); }

std::string expected_names(std::span<const std::string_view> names) {
  if (names.empty()) return "there are no variants";
  if (names.size() == 1) return fmt::format("`{}`", names[0]);
  if (names.size() == 2) return fmt::format(msg("`{}` or `{}`"), names[0], names[1]);
  // Three or more names become a list, as in "one of `a`, `b`, `c`".
  std::string s = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) s += ", ";
    s += fmt::format("`{}`", names[i]);
  }
  return s;
}

std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  // The name comes from the input and may be of any length, so it is clipped before it is quoted.
  return fmt::format(msg("unknown variant `{}`, expected {}"), clip_for_message(name), expected_names(names));
}

std::string invalid_type(std::string_view found, std::string_view expected) {
  return fmt::format(msg("invalid type: {}, expected {}"), found, expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
  return fmt::format(msg("invalid value: {}, expected {}"), found, expected);
}

std::string invalid_length(std::uint64_t length, std::string_view expected) {
  return fmt::format(msg("invalid length {}, expected {}"), length, expected);
}

std::string found_unsigned(std::uint64_t u) { return fmt::format(msg("integer `{}`"), u); }
std::string found_signed(std::int64_t i) { return fmt::format(msg("integer `{}`"), i); }
std::string found_float(double d) { return fmt::format(msg("floating point `{}`"), found_float_text(d)); }

std::string found_string(std::string_view s) {
  // Quoted with the special characters escaped the way debug output shows them; control
  // characters (C0, DEL and C1) as \u{hex}.
  std::string out = "string \"";
  // A huge value is quoted in part: an error line stays readable.
  const std::string clipped = clip_for_message(s);
  const bool cut = clipped.size() != s.size();
  // From here s views the clipped copy, which must therefore outlive the loop. The ellipsis at its
  // end is taken off so that it can be put back after the escaped text.
  if (cut) s = std::string_view(clipped).substr(0, clipped.size() - std::string_view("…").size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += fmt::format("\\u{{{:x}}}", c);
        } else if (c < 0x80) {
          out += static_cast<char>(c);
        } else {
          const Utf8Char d = decode_utf8(s, i);
          if (d.valid && d.cp <= 0x9f) out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(d.cp));
          else out.append(s.substr(i, d.length));
          // One less than the length, as the loop adds the last step itself.
          i += d.length - 1;
        }
    }
  }
  if (cut) out += "…";
  out += '"';
  return out;
}

std::string position_suffix(std::string_view text, std::size_t offset) {
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  return fmt::format(msg(" at line {} column {}"), line, offset - line_start);
}

}  // namespace velk::json
