#include "core/i18n/translation_table.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

// Marks every translated capture, so a test sees which pieces went through the translator.
std::string mark(std::string_view capture) { return "<" + std::string(capture) + ">"; }

std::optional<std::string> lookup(const TranslationTable& table, std::string_view text) {
  return lookup_translation(table, text, mark);
}

TEST(ParseTranslationTable, SkipsWhatIsNoEntry) {
  const std::string text =
      "# comment\tline\n"
      "no tab here\n"
      "\tempty key\n"
      "{}\tbare placeholder\n"
      "{}{}\ttwo placeholders\n"
      "\n"
      "Shelf\tПолка\r\n"
      " mm\t мм\n"
      "a\tb\tc\n"
      "Value\\n\tstays\\n\n"
      "last {}\tпоследний {}";  // no line break at the end
  TranslationTable table = parse_translation_table(text);
  EXPECT_EQ(table.exact.size(), 4u);
  EXPECT_EQ(table.exact.at("Shelf"), "Полка");  // "\r" before "\n" dropped
  EXPECT_EQ(table.exact.at(" mm"), " мм");      // blanks are part of key and value
  EXPECT_EQ(table.exact.at("a"), "b\tc");       // further tabs belong to the value
  EXPECT_EQ(table.exact.at("Value\\n"), "stays\\n");
  ASSERT_EQ(table.templates.size(), 1u);
  EXPECT_EQ(table.templates[0].key_pieces, (std::vector<std::string_view>{"last ", ""}));
  EXPECT_EQ(table.templates[0].value_pieces, (std::vector<std::string_view>{"последний ", ""}));
}

TEST(ParseTranslationTable, LaterExactKeyWinsAndRepeatedTemplatesStay) {
  TranslationTable table = parse_translation_table("Open\tfirst\nOpen\tsecond\nSaved: {}\tA {}\nSaved: {}\tB {}\n");
  EXPECT_EQ(table.exact.at("Open"), "second");
  EXPECT_EQ(table.templates.size(), 2u);
  EXPECT_EQ(lookup(table, "Saved: x"), "A <x>");
}

TEST(ParseTranslationTable, SortsTemplatesByLiteralLengthKeepingTextOrder) {
  TranslationTable table = parse_translation_table(
      "{} a\t1\n"
      "{} long key {}\t2\n"
      "{} b\t3\n"
      "x{}y{}z\t4\n");
  std::vector<std::string_view> order;
  for (const auto& t : table.templates) order.push_back(t.value_pieces.front());
  EXPECT_EQ(order, (std::vector<std::string_view>{"2", "4", "1", "3"}));
}

TEST(LookupTranslation, MatchesTemplates) {
  TranslationTable table = parse_translation_table(
      "Shelf\tПолка\n"
      "{} mm × {} mm\t{} мм × {} мм\n"
      "a{}{}b\tnever\n"
      "wall {} of {}\tстена {}\n"
      "just {}\t{} и {}\n"
      "from {} to {} by {}\tот {} до {} шагом {}\n"
      "pre {}\tпре {}\n");
  struct Case {
    std::string text;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"Shelf", "Полка"},
      {"600 mm × 400 mm", "<600> мм × <400> мм"},
      {"axyb", std::nullopt},                        // adjacent inserts never match
      {"ab", std::nullopt},
      {"wall 3 of 4", "стена <3>"},                  // a surplus capture is dropped
      {"just x", "<x> и "},                           // a surplus insert stays empty
      {"from a to b to c by d", "от <a> до <b to c> шагом <d>"},  // middle captures shortest
      {"pre ", "пре <>"},                             // an empty capture is still translated
      {"Shelves", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(table, c.text), c.want) << c.text;
}

TEST(LookupTranslation, QuotedInsertsAreNotTranslated) {
  TranslationTable table = parse_translation_table(
      "no material “{}”\tнет материала «{}»\n"
      "“{} {}” and “{}” touch by {}\t«{} {}» и «{}» касаются на {}\n"
      "missing field `{}` in {}\tнет поля `{}` в {}\n"
      "string \"{}\" for {}\tстрока \"{}\" для {}\n"
      "{} with struct {}\t{} со структурой {}\n"
      "“{}”: {}\t«{}»: {}\n");
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"no material “Shelf”", "нет материала «Shelf»"},
      {"“A1 Top” and “Side” touch by 2", "«A1 Top» и «Side» касаются на <2>"},
      {"missing field `width` in Frame", "нет поля `width` в <Frame>"},
      {"string \"x\" for y", "строка \"x\" для <y>"},
      {"a with struct Shelf", "<a> со структурой Shelf"},
      // After the closing quote the message is the system's again.
      {"“Left”: nothing to undo", "«Left»: <nothing to undo>"},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(table, c.text), c.want) << c.text;
}

TEST(LookupTranslation, PrefersMoreLiteralTextThenTableOrder) {
  TranslationTable table = parse_translation_table(
      "{} ({})\tshort {} ({})\n"
      "{} (no. {})\tlong {} (№ {})\n"
      "{}: {}\tfirst {}: {}\n"
      "{}; {}\tsecond {}; {}\n");
  EXPECT_EQ(lookup(table, "Shelf (no. 2)"), "long <Shelf> (№ <2>)");
  EXPECT_EQ(lookup(table, "Shelf (2)"), "short <Shelf> (<2>)");
  // Both of equal literal length match: the earlier line wins.
  EXPECT_EQ(lookup(table, "a: b; c"), "first <a>: <b; c>");
}

TEST(LookupTranslation, ExactKeyBeatsTemplate) {
  TranslationTable table = parse_translation_table("{} ({})\t[{}] [{}]\nA (1)\tfixed\n");
  EXPECT_EQ(lookup(table, "A (1)"), "fixed");
  EXPECT_EQ(lookup(table, "A (2)"), "[<A>] [<2>]");
}

TEST(LookupTranslation, NestedCapturesStopAtTheDepthCap) {
  TranslationTable table = parse_translation_table("{} ({})\t{} [{}]\n");
  std::function<std::string(std::string_view)> recurse;
  recurse = [&](std::string_view t) { return lookup_translation(table, t, recurse).value_or(std::string(t)); };

  EXPECT_EQ(recurse("a (b (c))"), "a [b [c]]");

  // 5000 levels: far beyond the cap, and deep enough to overflow the stack if unbounded.
  std::string deep = "a";
  for (int i = 0; i < 5000; ++i) deep = "a (" + deep + ")";
  std::string out = recurse(deep);
  std::size_t translated = 0;
  for (char ch : out) translated += ch == '[';
  EXPECT_EQ(translated, static_cast<std::size_t>(max_capture_depth) + 1);
  // Below the cap the text is returned as it stood.
  EXPECT_NE(out.find(deep.substr(0, 100)), std::string::npos);
  EXPECT_EQ(out.size(), deep.size());
}

}  // namespace
}  // namespace velk
