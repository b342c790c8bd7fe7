#include "ui/text_fit.h"

#include <gtest/gtest.h>

namespace velk::ui {
namespace {

// One point per character, whatever its bytes.
float chars(std::string_view s) {
  float n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}
// One point per character at size 10, in proportion at other sizes.
float chars_at(std::string_view s, float size) { return chars(s) * size / 10; }

TEST(FitTextToWidth, CutsBetweenWholeCharactersWithTheEllipsis) {
  struct Case {
    std::string_view text;
    float width;
    std::string_view shown;
  };
  const Case cases[] = {
      {"Ширина", 6, "Ширина"},           // fits: as it is
      {"Ширина", 5, "Шири…"},
      {"Ширина", 1, "…"},
      {"Ширина", 0, "…"},                // nothing fits: the ellipsis alone
      {"", 0, ""},
      {"Left to pay", 6, "Left…"},       // no blank before the ellipsis
      {"Oʻlcham", 4, "Oʻl…"},            // ʻ is one character of two bytes
      {"📎 picture.png", 5, "📎 pi…"},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_text_to_width(c.text, c.width, chars), c.shown) << c.text << " in " << c.width;
}

TEST(BreakBetweenWords, BreaksAtBlanksAndNeverInsideAWord) {
  struct Case {
    std::string_view text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Направляющие", 11, {"Направляющие"}},                 // wider than the line: whole, alone
      {"Задняя стенка", 13, {"Задняя стенка"}},
      {"Задняя стенка", 12, {"Задняя", "стенка"}},
      {"Ko'zgu nusxa", 6, {"Ko'zgu", "nusxa"}},
      {"a bb ccc dddd", 6, {"a bb", "ccc", "dddd"}},
      {"  two   blanks  ", 20, {"two blanks"}},                // runs of blanks are one break
      {"", 10, {}},
      {"Yo'naltiruvchilar va chiziqlar", 12, {"Yo'naltiruvchilar", "va chiziqlar"}},
  };
  for (const Case& c : cases) EXPECT_EQ(break_between_words(c.text, c.width, chars), c.lines) << c.text;
}

TEST(FitCaption, ShrinksUntilEveryWordFitsAndCutsOnlyBelowTheSmallestSize) {
  struct Case {
    std::string_view text;
    float width;
    float size;
    std::vector<std::string> lines;
    bool cut;
  };
  const Case cases[] = {
      {"Shelf", 10, 10, {"Shelf"}, false},
      {"Back panel", 10, 10, {"Back panel"}, false},
      {"Back panel", 8, 10, {"Back", "panel"}, false},            // two lines at full size
      {"Направляющие", 11, 9, {"Направляющие"}, false},           // 12 characters at 9 points fit 11
      {"Зеркальная копия", 10, 10, {"Зеркальная", "копия"}, false},
      {"Yo'naltiruvchilar", 11, 8, {"Yo'naltiruvc…"}, true},      // too wide even at 8 points: cut
      {"one two three", 5, 8, {"one", "two t…"}, true},          // more lines than two: the last takes the rest, cut
  };
  for (const Case& c : cases) {
    const FittedCaption fitted = fit_caption(c.text, c.width, 2, 10, 8, chars_at);
    EXPECT_EQ(fitted.size, c.size) << c.text;
    EXPECT_EQ(fitted.lines, c.lines) << c.text;
    EXPECT_EQ(fitted.cut, c.cut) << c.text;
    for (const std::string& line : fitted.lines) EXPECT_LE(chars_at(line, fitted.size), c.width) << c.text;
  }
}

}  // namespace
}  // namespace velk::ui
