#include "core/i18n/translate.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "core/i18n/builtin_texts.h"
#include "core/i18n/language.h"
#include "core/i18n/text_lines.h"

namespace velk {
namespace {

class Translate : public ::testing::Test {
 protected:
  void TearDown() override { set_language("en"); }
};

TEST_F(Translate, EnglishGivesEveryTextUnchanged) {
  set_language("en");
  for (const char* text : {"Shelf", "nothing to undo/redo", "cabinet 3 “A”: nothing to undo/redo", "", "{} ({})"})
    EXPECT_EQ(translate(text), text);
}

TEST_F(Translate, BindingRowsInEachLanguage) {
  struct Case {
    const char* key;
    const char* ru;
    const char* uz;
  };
  const Case cases[] = {
      {"Shelf", "Полка", "Tokcha"},
      {"Drawer", "Ящик", "Tortma"},
      {"drawer", "ящика", "tortma"},
      {"nothing to undo/redo", "нечего отменять/возвращать", "bekor qilinadigan/qaytariladigan narsa yo'q"},
      {"600 mm × 400 mm", "600 мм × 400 мм", "600 mm × 400 mm"},
      // A row whose value equals its key still translates its inserts.
      {"Shelf (2)", "Полка (2)", "Tokcha (2)"},
      {"Unknown text", "Unknown text", "Unknown text"},
  };
  for (const Case& c : cases) {
    set_language("ru");
    EXPECT_EQ(translate(c.key), c.ru) << c.key;
    set_language("uz");
    EXPECT_EQ(translate(c.key), c.uz) << c.key;
  }
}

TEST_F(Translate, CabinetPrefixAroundANestedMessage) {
  struct Case {
    const char* language;
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"ru", "cabinet 7 “Kitchen base”: nothing to undo/redo", "корпус 7 «Kitchen base»: нечего отменять/возвращать"},
      {"uz", "cabinet 7 “Kitchen base”: nothing to undo/redo",
       "korpus 7 «Kitchen base»: bekor qilinadigan/qaytariladigan narsa yo'q"},
      // A user's name that happens to be a key is translated too.
      {"ru", "cabinet 2 “Shelf”: nothing to undo/redo", "корпус 2 «Полка»: нечего отменять/возвращать"},
      // An unknown nested message stays English inside the translated prefix.
      {"ru", "cabinet 1 “A”: no such thing", "корпус 1 «A»: no such thing"},
  };
  for (const Case& c : cases) {
    set_language(c.language);
    EXPECT_EQ(translate(c.text), c.want) << c.language << ": " << c.text;
  }
}

TEST_F(Translate, UzbekFallsBackToRussianThenEnglish) {
  TranslationTable ru = parse_translation_table(
      "Shelf\tПолка\nDoor\tДверь\nwrap {}\tобёртка {}\n{} and {}\t{} и {}\n");
  TranslationTable uz = parse_translation_table("Shelf\tTokcha\nwrap {}\to'ram {}\n");
  const std::array<const TranslationTable*, 2> chain{&uz, &ru};
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"Shelf", "Tokcha"},                        // Uzbek has it
      {"Door", "Дверь"},                          // only Russian has it
      {"Window", "Window"},                       // neither
      {"wrap Shelf", "o'ram Tokcha"},             // Uzbek template, captures through Uzbek first
      {"wrap Door", "o'ram Дверь"},
      {"Shelf and Door", "Полка и Дверь"},        // Russian template: its captures stay Russian
  };
  for (const Case& c : cases) EXPECT_EQ(translate_through(chain, c.text), c.want) << c.text;
}

TEST_F(Translate, LongNestedUserNameIsBounded) {
  set_language("ru");
  std::string name = "a";
  for (int i = 0; i < 20000; ++i) name = "a (" + name + ")";
  std::string out = translate("cabinet 1 “" + name + "”: nothing to undo/redo");
  EXPECT_TRUE(out.starts_with("корпус 1 «a (a (")) << out.substr(0, 40);
  EXPECT_TRUE(out.ends_with(")))»: нечего отменять/возвращать"));
}

std::multiset<std::string> keys_of(const TranslationTable& table) {
  std::multiset<std::string> keys;
  for (const auto& [key, value] : table.exact) keys.emplace(key);
  for (const auto& entry : table.templates) {
    std::string key;
    for (std::size_t i = 0; i < entry.key_pieces.size(); ++i) {
      if (i) key += "{}";
      key += entry.key_pieces[i];
    }
    keys.insert(key);
  }
  return keys;
}

TEST(BuiltinTables, UzbekHasALineForEveryRussianKeyAndNoOther) {
  std::multiset<std::string> ru = keys_of(russian_table());
  std::multiset<std::string> uz = keys_of(uzbek_table());
  EXPECT_EQ(std::set<std::string>(ru.begin(), ru.end()), std::set<std::string>(uz.begin(), uz.end()));
  EXPECT_GE(ru.size(), 10u);
}

// Each key that stands in the table text more than once with different values, with its values:
// one English text has one translation, whichever area file it stands in.
std::string conflicting_keys(std::string_view text) {
  std::map<std::string, std::set<std::string>, std::less<>> values;
  for_each_line(text, [&](std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (line.starts_with('#') || tab == std::string_view::npos || tab == 0) return;
    values[std::string(line.substr(0, tab))].insert(std::string(line.substr(tab + 1)));
  });
  std::string out;
  for (const auto& [key, seen] : values) {
    if (seen.size() < 2) continue;
    out += "“" + key + "”:";
    for (const std::string& v : seen) out += " “" + v + "”";
    out += "\n";
  }
  return out;
}

TEST(BuiltinTables, AKeyHasOneValueInEachLanguage) {
  EXPECT_EQ(conflicting_keys("a\tx\nb\ty\n# a\tz\nb\ty\r\na\tw"), "“a”: “w” “x”\n");
  EXPECT_EQ(conflicting_keys(builtin_russian_text()), "");
  EXPECT_EQ(conflicting_keys(builtin_uzbek_text()), "");
}

}  // namespace
}  // namespace velk
