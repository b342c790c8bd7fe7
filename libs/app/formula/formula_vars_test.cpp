/*
 * Compares the tooltip and the described lines with exact texts, first with an empty table and
 * then with one filled through `with_formula_vars`. The checks sit inside the lambda because the
 * table is cleared as soon as it returns.
 */
#include "app/formula/formula_vars.h"

#include <gtest/gtest.h>

#include "core/i18n/language.h"

namespace velk {
namespace {

class FormulaTooltip : public ::testing::Test {
 protected:
  // The second test switches to Russian; without this reset, later tests in the same process would
  // see translated texts.
  void TearDown() override { set_language("en"); }
};

TEST_F(FormulaTooltip, IsTheFirstSentenceAloneOutsideAnEditor) {
  EXPECT_EQ(formula_tooltip(), "Click to type a number or a formula: 600-4, (800-36)/2. Drag left or right to change.");
  EXPECT_TRUE(describe_formula_vars().empty());
}

TEST_F(FormulaTooltip, ListsTheEditorsVariablesWithTheirValues) {
  with_formula_vars({formula_var("W", 600, "width"), formula_var("H", 720, "height"), formula_var("D", 560, "depth"),
                     formula_var("P", 100, "plinth"), formula_var("T", 16, "material thickness")},
                    [] {
                      EXPECT_EQ(formula_tooltip(),
                                "Click to type a number or a formula: 600-4, (800-36)/2. Drag left or right to change.\n"
                                "In a formula you can use: W (Ш) — width (600), H (В) — height (720), D (Г) — depth (560), "
                                "P (Ц) — plinth (100), T (Т) — material thickness (16)");
                      // The description follows the language, while the alias Ш reads the same in
                      // both.
                      set_language("ru");
                      EXPECT_EQ(describe_formula_vars().front(), "W (Ш) — ширина (600)");
                    });
}

TEST_F(FormulaTooltip, AVariableWithoutAliasHasEmptyBracketsAndValuesKeepTheirDigits) {
  // Q is built directly, without `formula_var`, so its alias is empty whatever the terms hold.
  with_formula_vars({FormulaVar{"Q", "", 0.1, "thickness"}, formula_var("WZ", -5.25, "wing Z")}, [] {
    EXPECT_EQ(describe_formula_vars(), (std::vector<std::string>{"Q () — thickness (0.1)", "WZ (ШZ) — wing Z (-5.25)"}));
  });
}

}  // namespace
}  // namespace velk
