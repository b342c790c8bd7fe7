/*
 * Checks the UTF-8 helpers against tables of byte strings and short direct calls. Bytes are mostly
 * written as hex escapes, so that ill-formed input can be spelled out exactly. The tables cover
 * the edges of decode_utf8's second-byte ranges, on which the checking and mending functions
 * depend.
 */
#include "core/util/utf8.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Utf8, ValidatesAndReplacesEachMaximalIllFormedSubpart) {
  struct Case { std::string in; bool valid; std::string mended; };
  // U+FFFD in its three UTF-8 bytes; the number of copies in a mended text shows how many
  // ill-formed parts were found.
  const std::string fffd = "\xEF\xBF\xBD";
  for (const Case& c : {
           // Literals are split where a letter such as "b" follows an escape, because a hex escape
           // takes in every hex digit after it. In the surrogate case ED refuses A0 and has length
           // 1, then A0 and 80 each fail as leads, which makes three replacements.
           Case{"", true, ""},
           Case{"plan \xD0\x94\xD0\xA1\xD0\x9F \xE2\x80\x9Cx\xE2\x80\x9D \xF0\x9F\x98\x80", true,
                "plan \xD0\x94\xD0\xA1\xD0\x9F \xE2\x80\x9Cx\xE2\x80\x9D \xF0\x9F\x98\x80"},
           Case{"a\xFF" "b", false, "a" + fffd + "b"},
           Case{"\xE2\x82", false, fffd},                       // truncated sequence: one replacement
           Case{"\xE2\x82" "a", false, fffd + "a"},
           Case{"\xC0\xAF", false, fffd + fffd},                // overlong lead bytes never start a character
           Case{"\xE0\x80\xAF", false, fffd + fffd + fffd},     // overlong three-byte form
           Case{"\xED\xA0\x80", false, fffd + fffd + fffd},     // a surrogate
           Case{"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd},  // above U+10FFFF
           Case{"\xF0\x9F\x98", false, fffd},
           Case{"\x80", false, fffd},
       }) {
    EXPECT_EQ(is_valid_utf8(c.in), c.valid) << c.in;
    EXPECT_EQ(to_valid_utf8(c.in), c.mended) << c.in;
  }
}

TEST(Utf8, LowerCaseAndTrimCoverMoreThanAscii) {
  EXPECT_EQ(utf8_to_lower("D(W980 ST2)1.JPG"), "d(w980 st2)1.jpg");
  EXPECT_EQ(utf8_to_lower("\xD0\x94\xD0\xA1\xD0\x9F-16"), "\xD0\xB4\xD1\x81\xD0\xBF-16");  // ДСП-16 -> дсп-16
  EXPECT_EQ(utf8_to_lower("\xC3\x84\xC3\x96"), "\xC3\xA4\xC3\xB6");
  // The blanks here include a no-break space (C2 A0) and an ideographic space (E3 80 80), which an
  // ASCII trim would leave.
  EXPECT_EQ(trim_white_space(" \t\xC2\xA0 U702 \xE3\x80\x80\r\n"), "U702");
  EXPECT_EQ(trim_white_space("  a b  "), "a b");
  EXPECT_EQ(trim_white_space(" \n "), "");
}

TEST(Utf8, DecodesOneCharacterAndEncodesItBack) {
  struct Case { std::string in; std::size_t offset; char32_t cp; std::size_t length; bool valid; };
  for (const Case& c : {
           Case{"a", 0, U'a', 1, true},
           Case{"x\xD0\x94", 1, 0x414, 2, true},
           Case{"\xE2\x80\x9C", 0, 0x201C, 3, true},
           Case{"\xF0\x9F\x98\x80", 0, 0x1F600, 4, true},
           Case{"\xE2\x82", 0, 0xFFFD, 2, false},
           Case{"\xED\xA0\x80", 0, 0xFFFD, 1, false},
           Case{"\xFF", 0, 0xFFFD, 1, false},
       }) {
    const Utf8Char d = decode_utf8(c.in, c.offset);
    EXPECT_EQ(d.cp, c.cp) << c.in;
    EXPECT_EQ(d.length, c.length) << c.in;
    EXPECT_EQ(d.valid, c.valid) << c.in;
    // Only valid characters survive the round trip: U+FFFD would encode as its own three bytes,
    // not as the ill-formed input.
    if (c.valid) {
      std::string back;
      append_utf8(back, d.cp);
      EXPECT_EQ(back, c.in.substr(c.offset)) << c.in;
    }
  }
}

TEST(ClipForMessage, CutsLongValuesAtACharacterBoundary) {
  EXPECT_EQ(clip_for_message("velk/3"), "velk/3");
  // Exactly at the default limit of 200 nothing is cut and no ellipsis is added.
  EXPECT_EQ(clip_for_message(std::string(200, 'a')), std::string(200, 'a'));
  EXPECT_EQ(clip_for_message(std::string(1 << 20, 'a')), std::string(200, 'a') + "…");
  // Two-byte letters count as one character each and are never split.
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "ж";
  const std::string clipped = clip_for_message(cyrillic);
  // 200 letters of two bytes and the ellipsis of three make 403 bytes, so the limit counts
  // characters, not bytes.
  EXPECT_EQ(clipped.size(), 200 * 2 + std::string("…").size());
  EXPECT_TRUE(is_valid_utf8(clipped));
  EXPECT_EQ(clip_for_message("abc", 2), "ab…");
}

}  // namespace
}  // namespace velk
