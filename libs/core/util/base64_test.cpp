/*
 * Checks both directions of the base64 code against fixed pairs, with a round trip of all byte
 * values, and with a table of accepted and refused texts. In that table a null error means that
 * decoding must succeed and give plain.
 */
#include "core/util/base64.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

std::string text_of(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, PublishedVectorsBothWays) {
  struct Case { const char* plain; const char* coded; };
  // Lengths 1 to 6 go twice through the three endings: two pads, one pad, none.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(base64_encode(std::string_view(c.plain)), c.coded);
    auto decoded = base64_decode(c.coded);
    ASSERT_TRUE(decoded) << c.coded << ": " << decoded.error();
    EXPECT_EQ(text_of(*decoded), c.plain);
  }
}

TEST(Base64, AllByteValuesRoundTrip) {
  std::vector<std::uint8_t> all;
  // 256 bytes are 85 full groups and one byte over, so the round trip covers padding as well.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  std::string coded = base64_encode(all);
  EXPECT_EQ(coded.size() % 4, 0u);
  EXPECT_EQ(base64_decode(coded).value(), all);
}

TEST(Base64, DecodingRulesAndErrors) {
  struct Case { const char* coded; const char* plain; const char* error; };
  for (const Case& c : {
           // The length is checked before the characters: "Zm9\vYmF" keeps 7 characters after
           // stripping and fails for its length, though the tab is bad too. In "Zh==" the 33 of
           // 'h' leaves the bits 0001 over.
           Case{" Zm9v\r\nYmFy \t\f", "foobar", nullptr},  // white space anywhere is dropped
           Case{" \n ", "", nullptr},
           Case{"Zg==Zm8=", "ffo", nullptr},               // a padded group need not be the last
           Case{"Zh==", "f", nullptr},                     // leftover low bits are ignored
           Case{"abc", nullptr, "base64: wrong length"},
           Case{"Zm9vY", nullptr, "base64: wrong length"},
           Case{"Z===", nullptr, "base64: bad padding"},
           Case{"====", nullptr, "base64: bad padding"},
           Case{"Z=m9", nullptr, "base64: bad padding"},
           Case{"Zm-v", nullptr, "base64: bad character"},
           Case{"Zm_v", nullptr, "base64: bad character"},
           Case{"Zm9\vYmFy", nullptr, "base64: bad character"},  // vertical tab is no white space here
           Case{"Zm9\vYmF", nullptr, "base64: wrong length"},
       }) {
    auto decoded = base64_decode(c.coded);
    if (c.error) {
      ASSERT_FALSE(decoded) << c.coded;
      EXPECT_EQ(decoded.error(), c.error) << c.coded;
    } else {
      ASSERT_TRUE(decoded) << c.coded << ": " << decoded.error();
      EXPECT_EQ(text_of(*decoded), c.plain) << c.coded;
    }
  }
}

}  // namespace
}  // namespace velk
