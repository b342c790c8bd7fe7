#include "velk/window/project_tabs/card_editors.h"

namespace velk {

// The material, edge-banding and pricing editors fill these in; the tab already gives each its
// place (a two-column grid per card, the "Prices and quote" section) and runs what they queue.
void material_editor(const Material&, std::vector<TabCommand>&) {}
void edge_editor(const EdgeMaterial&, std::vector<TabCommand>&) {}
void pricing_editor(const Project&, std::vector<TabCommand>&) {}

}  // namespace velk
