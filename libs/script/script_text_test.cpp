#include "script/script_text.h"

#include <gtest/gtest.h>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace std::string_literals;

TEST(ScriptText, DecodesByMarkThenUtf8ThenWindows1251) {
  struct Case {
    std::string bytes, text;
  };
  for (const Case& c : {
           Case{"\xEF\xBB\xBF" "a = 'ж'", "a = 'ж'"},
           Case{"a = 'ж'", "a = 'ж'"},
           Case{"\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", "Привет"},
           Case{"\xFE\xFF\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42", "Привет"},
           Case{"\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \xB9 \x88", "Привет Ёё № €"},
           // UTF-16 without a mark that holds only ASCII is valid UTF-8: it stays as it is.
           Case{"a\0b\0"s, "a\0b\0"s},
           // A lone surrogate, and an odd byte at the end.
           Case{"\xFF\xFE\x00\xD8\x41\x00\x42"s, "\xEF\xBF\xBD" "A" "\xEF\xBF\xBD"},
           // Bytes that are not UTF-8 after a mark (here a second one): the mark goes, bad bytes are replaced.
           Case{"\xEF\xBB\xBF\xEF\xBB\xBF" "a\xFF", "a\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(decode_script_bytes(c.bytes), c.text) << c.bytes;
  }
}

TEST(ScriptText, ReadsAFileOrNamesItInTheError) {
  test::TestFolder folder;
  test::make_file(folder / "s.js", "\xEF\xBB\xBF" "x");
  EXPECT_EQ(read_script_text((folder / "s.js").string()).value(), "x");
  const std::string missing = (folder / "none.js").string();
  EXPECT_EQ(read_script_text(missing).error(), missing + ": No such file or directory");
}

}  // namespace
}  // namespace velk
