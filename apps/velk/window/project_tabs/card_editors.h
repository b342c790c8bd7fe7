#pragma once
// What the Project tab's cards and its prices section open: the editor of one material, of one
// edge banding, and of the quote's prices. Each appends its edits to the tab's queue. They are
// the editors' own work; until they are drawn here the cards show their summary line only.
#include <vector>

#include "app/project_tab.h"
#include "core/model/project.h"

namespace velk {

void material_editor(const Material& material, std::vector<TabCommand>& queue);
void edge_editor(const EdgeMaterial& edge, std::vector<TabCommand>& queue);
void pricing_editor(const Project& project, std::vector<TabCommand>& queue);

}  // namespace velk
