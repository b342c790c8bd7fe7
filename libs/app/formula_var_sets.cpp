/*
 * Builds the variables that formulas can use for a cabinet, a corner or a panel. Each set is a
 * snapshot of the sizes at the time of the call, so it has to be built again once a size changes,
 * and its order is the order in which the tooltip lists it.
 */
#include "app/formula_var_sets.h"

#include "core/i18n/message.h"
#include "core/model/queries.h"

namespace velk {

namespace {
// A unit whose material is missing from the project is still drawn with the usual board.
constexpr double fallback_board_thickness = 16;

// Gives T for cabinets and corners: the material's own thickness when the project has it,
// otherwise 16.
double unit_material_thickness(const Project& project, const std::string& material) {
  const Result<Material> found = find_material(project, material);
  return found ? found->thickness : fallback_board_thickness;
}
}  // namespace

std::vector<FormulaVar> cabinet_formula_vars(const Project& project, const Cabinet& cabinet) {
  return {
      formula_var("W", cabinet.width, std::string(msg("width"))),
      formula_var("H", cabinet.height, std::string(msg("height"))),
      formula_var("D", cabinet.depth, std::string(msg("depth"))),
      formula_var("P", cabinet.plinth, std::string(msg("plinth"))),
      formula_var("T", unit_material_thickness(project, cabinet.material), std::string(msg("material thickness"))),
  };
}

// W is the X wing here; the second wing gets its own name, WZ.
std::vector<FormulaVar> corner_formula_vars(const Project& project, const Corner& corner) {
  return {
      formula_var("W", corner.width_x, std::string(msg("wing X"))),
      formula_var("WZ", corner.width_z, std::string(msg("wing Z"))),
      formula_var("H", corner.height, std::string(msg("height"))),
      formula_var("D", corner.depth, std::string(msg("depth"))),
      formula_var("P", corner.plinth, std::string(msg("plinth"))),
      formula_var("T", unit_material_thickness(project, corner.material), std::string(msg("material thickness"))),
  };
}

// T comes from the built part itself, so no project is needed.
std::vector<FormulaVar> panel_formula_vars(const BuiltPart& part) {
  return {
      formula_var("L", part.size[0], std::string(msg("length"))),
      formula_var("W", part.size[1], std::string(msg("width"))),
      formula_var("T", part.thickness, std::string(msg("thickness"))),
  };
}

}  // namespace velk
