/*
 * Checks the amount texts in the three languages and the rounding inside the usage totals. The
 * first part depends on the process-wide language, so it runs in a fixture that restores English;
 * the totals read no language and need none.
 */
#include "core/i18n/number_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/i18n/language.h"

namespace velk {
namespace {

class NumberFormat : public ::testing::Test {
 protected:
  void TearDown() override { set_language("en"); }
};

TEST_F(NumberFormat, RoundsToHundredthsWithTheLanguagesMark) {
  struct Case {
    double x;
    const char* en;
    const char* comma;  // Russian and Uzbek
  };
  const Case cases[] = {
      {1.5, "1.50", "1,50"},
      {2, "2", "2"},
      {2.004, "2", "2"},
      {0.125, "0.13", "0,13"},    // halves away from zero
      {-0.125, "-0.13", "-0,13"},
      {-3.1, "-3.10", "-3,10"},
      {0.25, "0.25", "0,25"},
      {-12, "-12", "-12"},
      {2800, "2800", "2800"},
      {1234567.891, "1234567.89", "1234567,89"},  // no digit grouping
      {1e20, "100000000000000000000", "100000000000000000000"},  // no exponent
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {-0.004, "0", "0"},  // rounds to zero: never "-0"
      {-0.005, "-0.01", "-0,01"},
      {0.994, "0.99", "0,99"},
      {0.995, "1", "1"},
  };
  for (const Case& c : cases) {
    set_language("en");
    EXPECT_EQ(money_text(c.x), c.en) << c.x;
    // Asked while English is set, to show that this form keeps its comma whatever the language.
    EXPECT_EQ(money_text_comma(c.x), c.comma) << c.x;
    for (const char* code : {"ru", "uz"}) {
      set_language(code);
      EXPECT_EQ(money_text(c.x), c.comma) << code << ' ' << c.x;
    }
  }
}

// In the last case the weights add up to 4.009 as given, but to 4.01 when 2.004 and 2.005 are
// rounded first.
TEST(UsageTotals, RoundsEachRowBeforeAdding) {
  struct Case {
    std::vector<MaterialUsageRow> rows;
    UsageTotals want;
  };
  const Case cases[] = {
      {{}, {0, 0}},
      {{{1.234, 10, 0}, {2, 0.005, 0}}, {12.35, 0}},  // 12.34 + 0.01
      {{{1, 1, 2.004}, {1, 1, 2.005}}, {2, 4.01}},     // 2.00 + 2.01
  };
  for (const Case& c : cases) {
    UsageTotals got = usage_totals(c.rows);
    // The sums are not rounded again, so they may differ from the decimal value in the last bits;
    // an exact comparison would be too strict.
    EXPECT_DOUBLE_EQ(got.price, c.want.price);
    EXPECT_DOUBLE_EQ(got.weight, c.want.weight);
  }
}

}  // namespace
}  // namespace velk
