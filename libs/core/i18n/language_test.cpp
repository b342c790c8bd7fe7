/*
 * Tests the language setting through its two ways in, a code passed directly and the VELK_LANG
 * variable. Both are state of the whole process, so the fixture resets them after each case.
 */
#include "core/i18n/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace velk {
namespace {

class LanguageSetting : public ::testing::Test {
 protected:
  // Without this the last language or variable would leak into later tests of the same process.
  void TearDown() override {
    set_language("en");
    unsetenv("VELK_LANG");
  }
};

TEST_F(LanguageSetting, SetLanguageTakesOnlyExactCodes) {
  struct Case {
    const char* code;
    int index;
    const char* name;
  };
  const Case cases[] = {
      {"ru", 1, "ru"}, {"uz", 2, "uz"}, {"en", 0, "en"}, {"RU", 0, "en"},     {"ru ", 0, "en"},
      {" uz", 0, "en"}, {"", 0, "en"},  {"Russian", 0, "en"}, {"de", 0, "en"},
  };
  for (const Case& c : cases) {
    set_language("uz");  // so that a fall to English shows
    set_language(c.code);
    EXPECT_EQ(current_language_index(), c.index) << '"' << c.code << '"';
    EXPECT_EQ(current_language(), c.name) << '"' << c.code << '"';
  }
}

TEST_F(LanguageSetting, OnlyRussianIsRussian) {
  set_language("ru");
  EXPECT_TRUE(language_is_russian());
  set_language("uz");
  EXPECT_FALSE(language_is_russian());
  set_language("en");
  EXPECT_FALSE(language_is_russian());
}

TEST_F(LanguageSetting, EnvironmentValueFollowsTheSameRule) {
  struct Case {
    std::optional<std::string> value;  // nothing: the variable is unset
    Language want;
  };
  const Case cases[] = {
      {"ru", Language::Ru},
      {"uz", Language::Uz},
      {"ru ", Language::En},            // a blank after the code
      {"", Language::En},
      {std::nullopt, Language::Uz},     // unset: unchanged
      {"r\xff", Language::Uz},          // not valid UTF-8: unchanged
      {"\xc0\xaf", Language::Uz},       // overlong form: unchanged
      {"\xd0\x9f", Language::En},       // valid, but no code
  };
  for (const Case& c : cases) {
    // Starting from Uzbek tells the outcomes apart: a refused value leaves Uzbek, an unknown code
    // gives English.
    set_language("uz");
    if (c.value) {
      setenv("VELK_LANG", c.value->c_str(), 1);
    } else {
      // The loop shares one environment, so the variable has to be removed here: the row before
      // set it to the empty text, which would give English instead of leaving Uzbek.
      unsetenv("VELK_LANG");
    }
    set_language_from_env();
    EXPECT_EQ(language(), c.want) << (c.value ? *c.value : "(unset)");
  }
}

}  // namespace
}  // namespace velk
