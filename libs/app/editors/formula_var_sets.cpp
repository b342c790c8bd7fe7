/*
 * Lists the names a formula may use in each editor, each with its current value and a short
 * description. The same letter can stand for different sizes from one set to the next, so a
 * formula has to be read with the set of its own editor.
 */
#include "app/editors/formula_var_sets.h"

#include "app/editor_names.h"
#include "core/i18n/message.h"

namespace velk {

// T is not stored on the cabinet: it is looked up by material name, so the project must be the one
// holding the cabinet's materials.
std::vector<FormulaVar> cabinet_formula_vars(const Project& project, const Cabinet& cabinet) {
  return {
      formula_var("W", cabinet.width, std::string(msg("width"))),
      formula_var("H", cabinet.height, std::string(msg("height"))),
      formula_var("D", cabinet.depth, std::string(msg("depth"))),
      formula_var("P", cabinet.plinth, std::string(msg("plinth"))),
      formula_var("T", material_thickness_or_usual(project, cabinet.material), std::string(msg("material thickness"))),
  };
}

// W is the X wing alone; the other wing has its own name, WZ.
std::vector<FormulaVar> corner_formula_vars(const Project& project, const Corner& corner) {
  return {
      formula_var("W", corner.width_x, std::string(msg("wing X"))),
      formula_var("WZ", corner.width_z, std::string(msg("wing Z"))),
      formula_var("H", corner.height, std::string(msg("height"))),
      formula_var("D", corner.depth, std::string(msg("depth"))),
      formula_var("P", corner.plinth, std::string(msg("plinth"))),
      formula_var("T", material_thickness_or_usual(project, corner.material), std::string(msg("material thickness"))),
  };
}

// Uses the built part's sizes, with W as its second one, and takes the thickness straight from the
// part, so no project is needed.
std::vector<FormulaVar> panel_formula_vars(const BuiltPart& part) {
  return {
      formula_var("L", part.size[0], std::string(msg("length"))),
      formula_var("W", part.size[1], std::string(msg("width"))),
      formula_var("T", part.thickness, std::string(msg("thickness"))),
  };
}

}  // namespace velk
