/*
 * Collects the names a project's materials, edge bandings and fasteners go by, one entry for each
 * record in stored order, and looks up a board's thickness by name.
 */
#include "app/editor_names.h"

#include "core/model/queries.h"

namespace velk {

namespace {
constexpr double usual_board_thickness = 16;
}  // namespace

std::vector<std::string> material_names(const Project& project) {
  std::vector<std::string> names;
  for (const Material& m : project.materials) names.push_back(m.name);
  return names;
}

std::vector<std::string> edge_banding_names(const Project& project) {
  std::vector<std::string> names;
  for (const EdgeMaterial& e : project.edges) names.push_back(e.name);
  return names;
}

std::vector<std::string> fastener_def_stored_names(const Project& project) {
  std::vector<std::string> names;
  for (const Def& d : fastener_defs_or_builtin(project)) names.push_back(d.name);
  return names;
}

std::vector<std::string> fastener_def_names(const Project& project) {
  std::vector<std::string> names = fastener_def_stored_names(project);
  // Shortened in place, so entry i here still belongs to entry i of the stored names. "A\rB"
  // becomes "A"; without a carriage return find gives npos and the whole name stays.
  for (std::string& name : names) name = name.substr(0, name.find('\r'));
  return names;
}

double material_thickness_or_usual(const Project& project, const std::string& material) {
  const Result<Material> found = find_material(project, material);
  return found ? found->thickness : usual_board_thickness;
}

}  // namespace velk
