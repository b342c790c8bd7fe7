#pragma once
// What the Project tab's cards and its prices section open: the editor of one material, of one
// edge banding, and of the quote's prices. Each appends its edits to the tab's queue, run in
// order after the tab is drawn; the texture buttons and the article search speak to the App
// through the outbox.
#include <vector>

#include "app/any_intent.h"
#include "app/project_tab.h"
#include "core/model/project.h"

namespace velk {

struct CardContext {
  const App& app;
  std::vector<TabCommand>& queue;
  Outbox& out;
};

void material_editor(const CardContext& context, const Material& material);
void edge_editor(const CardContext& context, const EdgeMaterial& edge);
void pricing_editor(const CardContext& context, const Project& project);

}  // namespace velk
