/*
 * Decodes, checks, mends and encodes UTF-8 without keeping any text between calls. The functions
 * that need whole characters step through the text with decode_utf8 and advance by the length it
 * reports, which is at least 1 also for ill-formed bytes, so their loops always end. Those that
 * build mended or lower-cased text encode through append_utf8. control_escaped works on bytes
 * instead and relies on its input being valid UTF-8.
 */
#include "core/util/utf8.h"

#include <fmt/format.h>

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace velk {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The C library's full Unicode character classes, read through a locale of our own so that
// the process locale (and other threads setting it) play no part.
locale_t unicode_locale() {
  // Made once, at the first call, and kept for the life of the process; newlocale gives 0 when the
  // system lacks this locale.
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}

char32_t lower(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  locale_t loc = unicode_locale();
  // Without the locale only ASCII letters are lowered, and other characters stay as they are.
  if (loc == static_cast<locale_t>(0)) return cp;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), loc));
}

// The White_Space property of Unicode.
bool is_white_space(char32_t cp) {
  static constexpr std::array<char32_t, 25> spaces = {
      0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
      0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  return std::find(spaces.begin(), spaces.end(), cp) != spaces.end();
}

}  // namespace

// Decodes the character at s[i]. The allowed range of the second byte depends on the lead byte;
// that is what keeps out overlong forms, surrogates and values above U+10FFFF.
Utf8Char decode_utf8(std::string_view s, std::size_t i) {
  // char may be signed, and a byte such as 0xC2 would then be negative and fail the range checks
  // below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    // A continuation byte, or a lead that no valid form starts with, counts as one ill-formed
    // byte: the defaults are U+FFFD, length 1 and not valid.
    return {};
  }
  for (std::size_t k = 1; k <= need; ++k) {
    // The k bytes accepted so far form one ill-formed part: "\xE2\x82" at the end of the text
    // stops at k = 2 and gives length 2. The byte that fails is left out, as it may start the next
    // character.
    if (i + k >= s.size()) return {replacement, k, false};
    unsigned char b = byte(i + k);
    if (b < lo || b > hi) return {replacement, k, false};
    // Only the second byte has a narrowed range; later ones may be anything from 0x80 to 0xBF.
    lo = 0x80, hi = 0xBF;
    // Each continuation byte adds six bits: D0 94 starts with 0x10, and (0x10 << 6) | 0x14 gives
    // 0x414.
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, need + 1, true};
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool is_valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    Utf8Char d = decode_utf8(s, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

std::string to_valid_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Utf8Char d = decode_utf8(s, i);
    if (d.valid) out.append(s.substr(i, d.length));
    else append_utf8(out, replacement);
    i += d.length;
  }
  return out;
}

std::string utf8_to_lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Utf8Char d = decode_utf8(s, i);
    append_utf8(out, d.valid ? lower(d.cp) : replacement);
    i += d.length;
  }
  return out;
}

std::string_view trim_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    Utf8Char d = decode_utf8(s, begin);
    // An ill-formed byte counts as content, so trimming stops there and leaves it in the result.
    if (!d.valid || !is_white_space(d.cp)) break;
    begin += d.length;
  }
  std::size_t end = begin;  // one past the last character that is not white space
  for (std::size_t i = begin; i < s.size();) {
    Utf8Char d = decode_utf8(s, i);
    i += d.length;
    // White space moves i but not end, so inner blanks are kept once more content follows: for "
    // a b  " end goes from 3 to 5 and the result is "a b". A text of white space alone leaves end
    // at begin, which gives an empty view.
    if (!d.valid || !is_white_space(d.cp)) end = i;
  }
  return s.substr(begin, end - begin);
}

std::string clip_for_message(std::string_view s, std::size_t max_chars) {
  std::size_t at = 0;
  for (std::size_t chars = 0; at < s.size(); ++chars) {
    // Reached only while bytes remain, so a text of exactly max_chars characters comes back whole,
    // without the ellipsis.
    if (chars == max_chars) return std::string(s.substr(0, at)) + "…";
    at += decode_utf8(s, at).length;
  }
  return std::string(s);
}

std::string control_escaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (c < 0x20 || c == 0x7F) {
      out += fmt::format("\\x{:02x}", c);
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += fmt::format("\\u{:04x}", next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace velk
