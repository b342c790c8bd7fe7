#include "velk/lang_options.h"

#include <gtest/gtest.h>

#include "core/i18n/language.h"

namespace velk {
namespace {

using Args = std::vector<std::string>;

TEST(TakeLangOptions, RemovesEveryOccurrenceInTurn) {
  struct Case {
    Args args;
    Args codes;  // in the order they are applied
    Args rest;
  };
  const Case cases[] = {
      {{"--lang=en", "--lang", "uz", "design"}, {"en", "uz"}, {"design"}},
      {{"--lang", "ru", "--version"}, {"ru"}, {"--version"}},
      {{"--lang=uz"}, {"uz"}, {}},
      {{"--lang="}, {""}, {}},
      // A next entry that begins with "-" is no value, but goes with the option all the same.
      {{"--lang", "--version"}, {""}, {}},
      {{"--lang", "-V", "x"}, {""}, {"x"}},
      {{"file.velk", "--lang"}, {""}, {"file.velk"}},
      {{"a", "--lang", "ru", "b", "--lang=uz", "c", "--lang", "en"}, {"ru", "uz", "en"}, {"a", "b", "c"}},
      {{"--lang", "--lang=ru", "x"}, {""}, {"x"}},  // the second option was taken as the first's entry
      {{"--language", "ru", "--lang-x", "-lang=ru"}, {}, {"--language", "ru", "--lang-x", "-lang=ru"}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    Args args = c.args;
    EXPECT_EQ(take_lang_options(args), c.codes) << ::testing::PrintToString(c.args);
    EXPECT_EQ(args, c.rest) << ::testing::PrintToString(c.args);
  }
}

TEST(ApplyLangOptions, LastOneWins) {
  struct Case {
    Args args;
    Language want;
  };
  const Case cases[] = {
      {{"--lang=en", "--lang", "uz"}, Language::Uz},
      {{"--lang", "uz", "--lang=ru"}, Language::Ru},
      {{"--lang=ru", "--lang", "--version"}, Language::En},
      {{"--lang=RU"}, Language::En},
      {{"design"}, Language::Uz},  // no option: unchanged
  };
  for (const Case& c : cases) {
    set_language("uz");
    Args args = c.args;
    apply_lang_options(args);
    EXPECT_EQ(language(), c.want) << ::testing::PrintToString(c.args);
  }
  set_language("en");
}

}  // namespace
}  // namespace velk
