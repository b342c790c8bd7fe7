/*
 * Runs accepted and refused texts through parse_decimal in one table, a refusal being nullopt.
 */
#include "core/util/parse_decimal.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(ParseDecimal, ReadsWholeFiniteTextsOnly) {
  struct Case { std::string_view text; std::optional<double> want; };
  // 1e999 is refused because it overflows a double, 1.5mm and 1,5 because characters are left over
  // after the number.
  for (const Case& c : {Case{"3.5", 3.5}, Case{"-2", -2.0}, Case{"+1e3", 1000.0}, Case{".5", 0.5},
                        Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"1.5mm", std::nullopt},
                        Case{" 1", std::nullopt}, Case{"inf", std::nullopt}, Case{"-nan", std::nullopt},
                        Case{"1e999", std::nullopt}, Case{"--1", std::nullopt}, Case{"1,5", std::nullopt}})
    EXPECT_EQ(parse_decimal(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace velk
