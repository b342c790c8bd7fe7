#include "app/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velk {
namespace {

using K = HelpLineKind;

TEST(HelpText, EachLineIsReadByTheFirstRuleThatFits) {
  struct Case {
    std::string_view line;
    HelpLine want;
  };
  const Case cases[] = {
      {"", {K::Space, ""}},
      {"   ", {K::Space, ""}},  // white space at the end goes
      {"## Grooves  ", {K::Section, "Grooves"}},
      {"##", {K::Paragraph, "##"}},
      {"# How to use VELK", {K::Title, "How to use VELK"}},
      {"- an item", {K::Item, "\u2022  an item"}},
      {"  - indented", {K::Paragraph, "  - indented"}},
      {"10. word", {K::Item, "10.  word"}},
      {"Word. Next", {K::Paragraph, "Word. Next"}},
      {". start", {K::Paragraph, ". start"}},
      {"1.5 mm", {K::Paragraph, "1.5 mm"}},
  };
  for (const Case& c : cases) {
    const std::vector<HelpLine> lines = help_lines(c.line);
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0], c.want) << c.line;
  }
  EXPECT_EQ(help_lines("a\r\n\r\nb\n").size(), 3u);
  EXPECT_EQ(help_lines("a\r\nb")[0], (HelpLine{K::Paragraph, "a"}));
}

TEST(HelpText, RunsAlternateBoldAndCodeAndMendTwoSigns) {
  using R = HelpRun;
  struct Case {
    std::string_view line;
    std::vector<HelpRun> want;
  };
  const Case cases[] = {
      {"a **bold** rest", {R{"a ", false, false}, R{"bold", true, false}, R{" rest", false, false}}},
      {"set `W/2-16` here", {R{"set ", false, false}, R{"W/2-16", false, true}, R{" here", false, false}}},
      {"**x `y` z**", {R{"x ", true, false}, R{"y", true, true}, R{" z", true, false}}},
      {"open **and never closed", {R{"open ", false, false}, R{"and never closed", true, false}}},
      {"`a**b`", {R{"a", false, true}, R{"b", true, false}}},  // a code span ends at a "**"
      {"File → Open, ⌀5", {R{"File › Open, Ø5", false, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(help_runs(c.line), c.want) << c.line;
}

TEST(HelpText, TheColumnAndTheGuidesOfTheThreeLanguages) {
  EXPECT_EQ(help_column_width(800), 740);
  EXPECT_EQ(help_column_width(2560), 840);
  const auto sections = [](std::string_view language) {
    const std::vector<HelpLine> lines = help_lines(guide_text(language));
    return std::ranges::count_if(lines, [](const HelpLine& l) { return l.kind == K::Section; });
  };
  EXPECT_EQ(sections("en"), 12);
  EXPECT_EQ(sections("ru"), 12);
  EXPECT_EQ(sections("uz"), 13);
  EXPECT_EQ(guide_text("de"), guide_text("ru"));  // any other code reads the Russian guide
  EXPECT_TRUE(guide_text("en").starts_with("# How to use VELK\n"));
  for (std::string_view language : {"en", "ru", "uz"}) {
    const std::vector<HelpLine> lines = help_lines(guide_text(language));
    EXPECT_EQ(lines[0].kind, K::Title) << language;
    EXPECT_EQ(lines[2].kind, K::Paragraph) << language;  // the introduction
    // Only the Uzbek guide has the kitchen, between the hardware and the checks.
    const auto kitchen = std::ranges::find(lines, HelpLine{K::Section, "Oshxona"});
    EXPECT_EQ(kitchen != lines.end(), language == "uz") << language;
  }
}

}  // namespace
}  // namespace velk
