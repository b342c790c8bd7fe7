/*
 * Checks translation from the outside: English texts go in under a language setting and whole
 * sentences are compared, then the built-in tables are compared with each other. Most Translate
 * cases go through the process-wide language, which the fixture puts back to English, while the
 * fallback case passes two small tables of its own to translate_through. The BuiltinTables cases
 * depend on no language: keys_of turns a parsed table back into key texts, and conflicting_keys
 * goes over the raw text line by line.
 */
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
  // The setting outlives a test, so a case that ends in Russian or Uzbek would otherwise change
  // what the next one sees.
  void TearDown() override { set_language("en"); }
};

// English consults no table, so texts that are keys, texts that fit a template and even a bare
// pattern with placeholders come back as they went in.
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
  // Each key is asked in both languages within one pass, which also shows that a switch takes
  // effect on the very next call and that no earlier result is kept.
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
      // A user's name stays as given, even when it is a key of the table.
      {"ru", "cabinet 2 “Shelf”: nothing to undo/redo", "корпус 2 «Shelf»: нечего отменять/возвращать"},
      {"uz", "cabinet 2 “Shelf”: nothing to undo/redo",
       "korpus 2 «Shelf»: bekor qilinadigan/qaytariladigan narsa yo'q"},
      // An unknown nested message stays English inside the translated prefix.
      {"ru", "cabinet 1 “A”: no such thing", "корпус 1 «A»: no such thing"},
  };
  // The number and the name are carried over while the message after the colon is translated on
  // its own, so an unknown message leaves the prefix translated. “Shelf” is a fair probe for the
  // name, because the same word standing alone does become “Полка”.
  for (const Case& c : cases) {
    set_language(c.language);
    EXPECT_EQ(translate(c.text), c.want) << c.language << ": " << c.text;
  }
}

// Names a user gave and keys or tool names an agent must act on are never translated, however
// deep the message that quotes them stands; the system's own words around them are.
TEST_F(Translate, QuotedNamesAndKeysStayAsGiven) {
  struct Case {
    const char* language;
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"ru", "Texture of material “Chipboard 16”", "Текстура материала «Chipboard 16»"},
      {"ru", "unknown tool “Parts”", "неизвестный инструмент «Parts»"},
      {"uz", "unknown tool “Parts”", "noma'lum vosita «Parts»"},
      {"ru", "missing field `thickness`", "нет поля `thickness`"},
      {"uz", "missing field `thickness`", "`thickness` maydoni yo'q"},
      {"ru", "cabinet 4 “Door”: missing field `thickness`", "корпус 4 «Door»: нет поля `thickness`"},
      {"ru", "no material “Chipboard 16”", "нет материала «Chipboard 16»"},
      // Unquoted, a built-in part name is still the system's word.
      {"ru", "Shelf (2)", "Полка (2)"},
  };
  // The quoted words are chosen to be tempting: were “Parts” or “Door” sent through the table like
  // other inserts, a row for that word would change a name the reader has to type back exactly.
  for (const Case& c : cases) {
    set_language(c.language);
    EXPECT_EQ(translate(c.text), c.want) << c.language << ": " << c.text;
  }
}

// The reader's errors come out as sentences of the language: what it expected and what it found
// are translated, the values, field and record names it quotes are not.
TEST_F(Translate, ReaderErrorsAreWholeSentences) {
  struct Case {
    const char* text;
    const char* ru;
    const char* uz;
  };
  const Case cases[] = {
      {"invalid type: null, expected a sequence", "неверный тип: null, ожидалось: массив",
       "noto'g'ri tur: null, kutilgani: massiv"},
      {"invalid type: null, expected struct Shelf", "неверный тип: null, ожидалось: структура Shelf",
       "noto'g'ri tur: null, kutilgani: Shelf tuzilmasi"},
      {"invalid type: string \"Shelf\", expected f64", "неверный тип: строка \"Shelf\", ожидалось: число",
       "noto'g'ri tur: satr \"Shelf\", kutilgani: son"},
      {"invalid type: boolean `true`, expected a string", "неверный тип: логическое значение `true`, ожидалось: строка",
       "noto'g'ri tur: mantiqiy qiymat `true`, kutilgani: satr"},
      {"invalid type: sequence, expected string or map", "неверный тип: массив, ожидалось: строка или объект",
       "noto'g'ri tur: massiv, kutilgani: satr yoki obyekt"},
      {"invalid value: map, expected map with a single key", "неверное значение: объект, ожидалось: объект с одним ключом",
       "noto'g'ri qiymat: obyekt, kutilgani: bitta kalitli obyekt"},
      {"invalid value: integer `-1`, expected u32", "неверное значение: целое число `-1`, ожидалось: целое число от 0 до 4294967295",
       "noto'g'ri qiymat: butun son `-1`, kutilgani: 0 dan 4294967295 gacha butun son"},
      {"invalid length 1, expected a tuple of size 2", "неверная длина 1, ожидалось: кортеж размером 2",
       "noto'g'ri uzunlik 1, kutilgani: o'lchami 2 bo'lgan kortej"},
      {"invalid length 4, expected fewer elements in array", "неверная длина 4, ожидалось: меньше элементов в массиве",
       "noto'g'ri uzunlik 4, kutilgani: massivda kamroq element"},
      {"invalid length 3, expected struct Edge with 8 elements", "неверная длина 3, ожидалось: структура Edge из 8 элементов",
       "noto'g'ri uzunlik 3, kutilgani: Edge tuzilmasi (8 ta element)"},
      {"invalid type: unit variant, expected struct variant", "неверный тип: вариант без содержимого, ожидалось: вариант с содержимым",
       "noto'g'ri tur: mazmunsiz variant, kutilgani: mazmunli variant"},
      {"unknown variant `Door`, expected one of `panel`, `block`, `furniture`",
       "неизвестный вариант `Door`, ожидалось: одно из `panel`, `block`, `furniture`",
       "noma'lum variant `Door`, kutilgani: quyidagilardan biri: `panel`, `block`, `furniture`"},
      {"invalid type: integer `5`, expected internally tagged enum Object",
       "неверный тип: целое число `5`, ожидалось: объект дерева с полем `type`",
       "noto'g'ri tur: butun son `5`, kutilgani: `type` maydonli daraxt obyekti"},
      // A command's name before the message is kept; the message after it is translated.
      {"error: panel.shape: invalid type: null, expected a sequence", "ошибка: panel.shape: неверный тип: null, ожидалось: массив",
       "xato: panel.shape: noto'g'ri tur: null, kutilgani: massiv"},
  };
  // In the last case “error” itself changes, so a table row takes it; a name that is merely peeled
  // off is put back verbatim, as happens to “panel.shape” one level further in.
  for (const Case& c : cases) {
    set_language("ru");
    EXPECT_EQ(translate(c.text), c.ru) << c.text;
    set_language("uz");
    EXPECT_EQ(translate(c.text), c.uz) << c.text;
  }
}

TEST_F(Translate, AFewNamesBeforeAMessageArePeeledOffAndNoMore) {
  set_language("ru");
  // Neither name has a row here, so “a.velk: ” and then “b: ” are set aside, the rest is found at
  // the third lookup and both names are put back in front.
  EXPECT_EQ(translate("a.velk: b: nothing to undo/redo"), "a.velk: b: нечего отменять/возвращать");
  // The name is peeled off but the rest is unknown too, so the pieces are joined again without
  // loss.
  EXPECT_EQ(translate("Note: unknown text"), "Note: unknown text");
  // A blank before the colon marks ordinary words rather than a name; peeling stops at once and
  // the known message behind them stays English.
  EXPECT_EQ(translate("two words: nothing to undo/redo"), "two words: nothing to undo/redo");
  std::string deep = "nothing to undo/redo";
  // Five names are one more than the limit of four: after four are peeled, “x: nothing to
  // undo/redo” is still unknown and the whole text is returned. With four names the message would
  // be translated.
  for (int i = 0; i < 5; ++i) deep = "x: " + deep;
  EXPECT_EQ(translate(deep), deep);  // beyond the few names peeled off, the text stays as it is
}

TEST_F(Translate, UzbekFallsBackToRussianThenEnglish) {
  TranslationTable ru = parse_translation_table(
      "Shelf\tПолка\nDoor\tДверь\nwrap {}\tобёртка {}\n{} and {}\t{} и {}\n");
  TranslationTable uz = parse_translation_table("Shelf\tTokcha\nwrap {}\to'ram {}\n");
  // The order is the order of preference. The array holds pointers, so both tables must outlive
  // it.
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
  // For “wrap Door” the template is found at position 0, so its capture starts again at Uzbek and
  // falls through to Russian. “Shelf and Door” is found at position 1, where the chain left for
  // captures holds Russian alone; “Shelf” therefore gives “Полка” although Uzbek has a word for
  // it.
  for (const Case& c : cases) EXPECT_EQ(translate_through(chain, c.text), c.want) << c.text;
}

TEST_F(Translate, LongNestedUserNameIsBounded) {
  set_language("ru");
  std::string name = "a";
  // Wraps the name 20000 times, to 80001 characters. “Shelf (2)” shows that this bracketed form is
  // translated part by part when unquoted, so a translator that followed the name inwards would
  // recurse once for each pair of brackets.
  for (int i = 0; i < 20000; ++i) name = "a (" + name + ")";
  std::string out = translate("cabinet 1 “" + name + "”: nothing to undo/redo");
  // Only the two ends are compared, and a failure prints just the first 40 bytes instead of the
  // whole text.
  EXPECT_TRUE(out.starts_with("корпус 1 «a (a (")) << out.substr(0, 40);
  EXPECT_TRUE(out.ends_with(")))»: нечего отменять/возвращать"));
}

// Exact rows and templates are stored apart, so both are gathered to get the full list of keys.
std::multiset<std::string> keys_of(const TranslationTable& table) {
  std::multiset<std::string> keys;
  for (const auto& [key, value] : table.exact) keys.emplace(key);
  for (const auto& entry : table.templates) {
    std::string key;
    for (std::size_t i = 0; i < entry.key_pieces.size(); ++i) {
      // A placeholder goes before each piece but the first, so a key always has one piece more
      // than it has placeholders: “wrap ” and an empty piece give “wrap {}”.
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
  // Compared as sets, so a key that is repeated in one table does not count as a difference, while
  // a key found in one language alone does, whichever it is.
  EXPECT_EQ(std::set<std::string>(ru.begin(), ru.end()), std::set<std::string>(uz.begin(), uz.end()));
  // Two empty tables would be equal as well; this keeps the comparison above from passing on
  // nothing.
  EXPECT_GE(ru.size(), 10u);
}

// Each key that stands in the table text more than once with different values, with its values:
// one English text has one translation, whichever area file it stands in.
std::string conflicting_keys(std::string_view text) {
  std::map<std::string, std::set<std::string>, std::less<>> values;
  for_each_line(text, [&](std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (line.starts_with('#') || tab == std::string_view::npos || tab == 0) return;
    // A set per key merges equal repeats, so two or more values in it mean a real conflict.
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
  // `b` stands twice with the same value, the “\r” having been dropped by for_each_line, and the
  // commented line does not count. That leaves `a` with “x” and “w”, listed in sorted order and
  // not in the order of the text.
  EXPECT_EQ(conflicting_keys("a\tx\nb\ty\n# a\tz\nb\ty\r\na\tw"), "“a”: “w” “x”\n");
  // The raw text is checked rather than the parsed table, so the result does not depend on what
  // the parser does with a repeated key.
  EXPECT_EQ(conflicting_keys(builtin_russian_text()), "");
  EXPECT_EQ(conflicting_keys(builtin_uzbek_text()), "");
}

}  // namespace
}  // namespace velk
