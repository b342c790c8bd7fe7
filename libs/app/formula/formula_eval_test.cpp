/*
 * Pins down what number fields accept, mostly as tables of text and expected value run through
 * eval_formula, where an empty expectation means the text must be refused. The first tests run
 * with no variables; the later ones set some through with_formula_vars, which holds them for the
 * length of the callback and on the calling thread only. The odd-looking rows are deliberate: they
 * fix which characters are dropped, which are mapped and which make the text fail.
 */
#include "app/formula/formula_eval.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/formula/formula_vars.h"

namespace velk {
namespace {

struct Case {
  std::string text;
  std::optional<double> want;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::optional<double> got = eval_formula(c.text);
    if (c.want) {
      // An assertion, since the next line reads the value; a missing value ends the table at that
      // row.
      ASSERT_TRUE(got.has_value()) << "\"" << c.text << "\"";
      EXPECT_DOUBLE_EQ(*got, *c.want) << "\"" << c.text << "\"";
    } else {
      // The streamed part runs only on failure, when there is a value to read.
      EXPECT_FALSE(got.has_value()) << "\"" << c.text << "\" gave " << *got;
    }
  }
}

constexpr std::nullopt_t nothing = std::nullopt;

TEST(EvalFormula, NumbersAndArithmeticOutsideAnEditor) {
  // The typographic hyphen in the last row of the third line is dropped, not mapped, so "5‐3" is
  // 53, while the en and em dashes subtract.
  expect_cases({
      {"600-4", 596}, {"(800-36)/2", 382}, {"2*(3+4)", 14}, {"10-2-3", 5}, {"8/2/2", 2},
      {"1.", 1}, {".5", 0.5}, {"1,5", 1.5}, {"1 000", 1000}, {"2^3", 23}, {"  42\n", 42},
      {"3×4", 12}, {"8÷2", 4}, {"5–3", 2}, {"5—3", 2}, {"−5", -5}, {"5‐3", 53},
      {"--5", 5}, {"+-5", -5}, {"-2*3", -6}, {"2*-3", -6}, {"1-(-(2))", 3},
      {"1/0.000000000001", 1e12}, {"0.0000000000", 0},
  });
}

TEST(EvalFormula, TheUnitWordIsDropped) {
  // The unit alone leaves an empty text behind, and that is no number.
  expect_cases({{"600mm", 600}, {"600MM", 600}, {"600мм", 600}, {"600ММ", 600}, {"600 mm", 600},
                {"600 MM", 600}, {"600 мм", 600}, {"600 ММ", 600}, {"600 Мм", 600}, {"mm", nothing}});
}

TEST(EvalFormula, WhatIsNotAFormulaGivesNothing) {
  // The x of "3x4", Latin or Cyrillic, is a letter and so an unknown name. Full-width digits are
  // neither letters nor kept characters, so nothing remains of them. 400 nines fail as a number
  // before the "*0" is looked at.
  expect_cases({
      {"", nothing}, {".", nothing}, {"   ", nothing}, {"3x4", nothing}, {"3х4", nothing}, {"1e3", nothing},
      {"1/0", nothing}, {"1/0.0000000000001", nothing}, {"1/(2-2)", nothing},
      {"5)", nothing}, {"(5", nothing}, {"1.2.3", nothing}, {"(1)(2)", nothing}, {"5+", nothing},
      {"*5", nothing}, {"()", nothing}, {"W", nothing}, {"600 cm", nothing}, {"１２", nothing},
      {std::string(400, '9'), nothing}, {std::string(400, '9') + "*0", nothing},
  });
}

TEST(EvalFormula, ATinyNumberIsZeroAndAHugeProductIsNothing) {
  // Both factors of the product are 1e300 and fit a double; their product does not, so the check
  // on the final result refuses it.
  expect_cases({{"0." + std::string(400, '0') + "1", 0}, {"1" + std::string(300, '0') + "*1" + std::string(300, '0'), nothing}});
}

TEST(EvalFormula, DeepOrLongTextGivesNothingAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  // The texts up to the time check are over the byte limit and are turned away before any parsing.
  EXPECT_FALSE(eval_formula(std::string(100000, '(')));
  EXPECT_FALSE(eval_formula(std::string(100000, '(') + "1" + std::string(100000, ')')));
  EXPECT_FALSE(eval_formula(std::string(100000, '-') + "5"));
  EXPECT_FALSE(eval_formula(std::string(formula_max_text_bytes + 1, '1')));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  // Within the limits nesting works; one level more is nothing.
  const int depth = formula_max_depth - 1;
  EXPECT_EQ(eval_formula(std::string(depth, '(') + "7" + std::string(depth, ')')), 7);
  // At 201 bytes this is well under the length limit, so only the depth limit can refuse it.
  EXPECT_FALSE(eval_formula(std::string(depth + 1, '(') + "7" + std::string(depth + 1, ')')));
}

TEST(EvalFormula, NegativeZeroIsAccepted) {
  const std::optional<double> got = eval_formula("-0");
  ASSERT_TRUE(got);
  // Looks at the sign bit, because -0.0 and 0.0 compare equal.
  EXPECT_TRUE(std::signbit(*got));
}

TEST(NormalizeFormulaText, KeepsMapsAndDrops) {
  // Called on its own, the filter drops the letter "a" without complaint; refusing unknown names
  // is the work of eval_formula.
  EXPECT_EQ(normalize_formula_text("1,5 × 2 ÷ 3 – 4 — 5 − 6 ‐ ‒ ^ a\n(7)"), "1.5*2/3-4-5-6(7)");
}

// A cabinet of 600 × 720 × 560 on a 100 mm plinth, of 16 mm board.
std::vector<FormulaVar> cabinet_vars() {
  return {formula_var("W", 600, "width"), formula_var("H", 720, "height"), formula_var("D", 560, "depth"),
          formula_var("P", 100, "plinth"), formula_var("T", 16, "material thickness")};
}

TEST(EvalFormula, VariablesOfAnEditor) {
  // 600 - 2*16 = 568, by Latin or Cyrillic names in either case. "WH" is read as one name that
  // nobody has, while "W H" becomes (600)(720), which has no operator between the values.
  with_formula_vars(cabinet_vars(), [] {
    expect_cases({
        {"W-2*T", 568}, {"ш-2*т", 568}, {"Ш-2*Т", 568}, {"w/2", 300}, {"H-P", 620}, {"W + 100", 700},
        {"(W-36)/2 mm", 282}, {"D мм", 560},
        {"2W", nothing}, {"W2", nothing}, {"WH", nothing}, {"W H", nothing}, {"L", nothing}, {"X", nothing},
        {"W-2*Q", nothing},
    });
  });
  // Outside the editor the same text names nothing.
  EXPECT_FALSE(eval_formula("W-2*T"));
  EXPECT_TRUE(formula_vars().empty());
}

TEST(EvalFormula, TwoLetterNamesAndAliasesAndNegativeValues) {
  // A run of letters is matched whole, so WZ is never taken for W followed by Z. The negative L
  // checks the brackets: -L is -(-5) = 5.
  with_formula_vars({formula_var("W", 900, "wing X"), formula_var("WZ", 600.5, "wing Z"), formula_var("L", -5, "length")}, [] {
    expect_cases({{"WZ", 600.5}, {"шz", 600.5}, {"ШZ", 600.5}, {"W", 900}, {"Д", -5}, {"-L", 5}, {"2*L", -10}});
  });
}

TEST(FormulaVars, TheFirstMatchingVariableWinsAndTheTableIsPerThread) {
  // "a" fits the name of the first and the alias of the second; the first in the list gives 1.
  with_formula_vars({FormulaVar{"A", "", 1, ""}, FormulaVar{"B", "a", 2, ""}}, [] {
    EXPECT_EQ(eval_formula("a"), 1);
    // Starts with a value, so finding it empty shows that the thread wrote its own result.
    std::optional<double> other = 0;
    std::thread([&] { other = eval_formula("a"); }).join();
    EXPECT_FALSE(other);
  });
}

TEST(FormulaVars, WithFormulaVarsGivesTheEditorsResult) {
  // The size is taken inside the callback, while the five variables are set, and comes back
  // through with_formula_vars.
  const int got = with_formula_vars(cabinet_vars(), [] { return static_cast<int>(formula_vars().size()); });
  EXPECT_EQ(got, 5);
  EXPECT_TRUE(formula_vars().empty());
}

}  // namespace
}  // namespace velk
