/*
 * Checks which variables the cabinet, corner unit and panel sets offer, and that formulas can use
 * them. Each test builds a model object in memory, turns it into a variable list and evaluates
 * formulas inside the callback given to with_formula_vars. Latin and Cyrillic names are both
 * tried, since a formula may use either.
 */
#include "app/editors/formula_var_sets.h"

#include <gtest/gtest.h>

#include "app/formula/formula_eval.h"

namespace velk {
namespace {

// Holds a single material named "Board", so a cabinet of any other material finds no match.
Project project_with_board(double thickness) {
  Project project;
  Material board;
  board.name = "Board";
  board.thickness = thickness;
  project.materials.push_back(board);
  return project;
}

Cabinet kitchen_cabinet(std::string material) {
  Cabinet cabinet;
  cabinet.width = 600;
  cabinet.height = 720;
  cabinet.depth = 560;
  cabinet.plinth = 100;
  cabinet.material = std::move(material);
  return cabinet;
}

TEST(FormulaVarSets, ACabinetsSizesAndBoard) {
  const std::vector<FormulaVar> vars = cabinet_formula_vars(project_with_board(18), kitchen_cabinet("Board"));
  EXPECT_EQ(vars, (std::vector<FormulaVar>{{"W", "Ш", 600, "width"}, {"H", "В", 720, "height"}, {"D", "Г", 560, "depth"},
                                           {"P", "Ц", 100, "plinth"}, {"T", "Т", 18, "material thickness"}}));
  // Lower-case Cyrillic names must reach the same values: 600 - 2 × 18 = 564.
  with_formula_vars(vars, [] { EXPECT_EQ(eval_formula("ш-2*т"), 564); });
}

TEST(FormulaVarSets, AMaterialMissingFromTheProjectStillGivesSixteen) {
  with_formula_vars(cabinet_formula_vars(project_with_board(18), kitchen_cabinet("Oak")), [] {
    EXPECT_EQ(eval_formula("T"), 16);
    // The 18 mm board must not be picked up instead: 600 - 2 × 16 = 568.
    EXPECT_EQ(eval_formula("W-2*T"), 568);
  });
}

TEST(FormulaVarSets, ACornerUnitsWingsAndAPanelsSizes) {
  Corner corner;
  corner.width_x = 900;
  corner.width_z = 1000;
  corner.height = 720;
  corner.material = "Board";
  with_formula_vars(corner_formula_vars(project_with_board(22), corner), [] {
    EXPECT_EQ(eval_formula("WZ"), 1000);
    EXPECT_EQ(eval_formula("шz"), 1000);
    EXPECT_EQ(eval_formula("W"), 900);
    EXPECT_EQ(eval_formula("T"), 22);
    // A corner unit offers no L, so the formula has no result.
    EXPECT_FALSE(eval_formula("L"));
  });
  BuiltPart panel;
  panel.size = {1200, 400};
  panel.thickness = 16;
  with_formula_vars(panel_formula_vars(panel), [] {
    EXPECT_EQ(eval_formula("L"), 1200);
    // The Cyrillic name stands for L: 1200 - 400 = 800.
    EXPECT_EQ(eval_formula("Д-W"), 800);
    EXPECT_EQ(eval_formula("T"), 16);
    EXPECT_FALSE(eval_formula("H"));
  });
}

}  // namespace
}  // namespace velk
