#include "ui/symbol_glyphs.h"

#include <gtest/gtest.h>

#include <utility>

namespace velk::ui {
namespace {

TEST(ToolkitText, SymbolsBeyondTheToolkitsCharactersBecomeTheirStandIns) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"Add material", "Add material"},
      {"➕ Новый материал", "➕ Новый материал"},          // in the toolkit's range: as it is
      {"📎##attach", "\uE000##attach"},
      {"🖼 plan.png ✕", "\uE001 plan.png ✕"},
      {"👁🙈", "\uE002\uE003"},
      {"🗑", "\uE004"},
      {"a🗖b🗗c", "a\uE005b\uE006c"},
      {"😀 kept", "😀 kept"},                            // no stand-in: left to the toolkit
      {"bad \xF0\x9F\x97", "bad \xF0\x9F\x97"},          // a cut sequence passes through
  };
  // The input is streamed into the message so that a failure names its case.
  for (const auto& [text, shown] : cases) EXPECT_EQ(toolkit_text(text), shown) << text;
}

TEST(ToolkitText, StandInsAreDistinctPrivateUseCharacters) {
  for (std::size_t i = 0; i < symbol_stand_ins().size(); ++i) {
    const SymbolStandIn& s = symbol_stand_ins()[i];
    // A symbol at or below U+FFFF takes at most three bytes in UTF-8, and toolkit_text returns
    // early when no byte is 0xF0 or above.
    EXPECT_GT(s.symbol, 0xFFFFu);
    EXPECT_GE(s.stand_in, 0xE000);
    EXPECT_LE(s.stand_in, 0xF8FF);
    // Comparing with the earlier entries alone still covers each pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(symbol_stand_ins()[j].stand_in, s.stand_in);
  }
}

}  // namespace
}  // namespace velk::ui
