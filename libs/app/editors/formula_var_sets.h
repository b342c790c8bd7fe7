#pragma once
// The formula variables each object editor offers, taken from the object when its editor is drawn.
#include <vector>

#include "app/formula/formula_vars.h"
#include "core/model/project.h"
#include "core/parts/built_part.h"

namespace velk {

// W, H, D, P and T; T is the thickness of the cabinet's material, 16 when the project has none of
// that name.
std::vector<FormulaVar> cabinet_formula_vars(const Project& project, const Cabinet& cabinet);
// W (wing X), WZ (wing Z), H, D, P and T, as for a cabinet.
std::vector<FormulaVar> corner_formula_vars(const Project& project, const Corner& corner);
// L, W and T of the free panel's built part.
std::vector<FormulaVar> panel_formula_vars(const BuiltPart& part);

}  // namespace velk
