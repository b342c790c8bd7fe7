#include "app/three_d_view.h"

#include "app/selection.h"
#include "core/parts/part_key.h"
#include "view/scene_refresh.h"

namespace velk {

namespace {
std::vector<bool> hidden_flags(const Document& document, std::span<const BuiltPart> parts) {
  std::vector<bool> hidden;
  if (document.hidden_parts.empty()) return hidden;
  hidden.assign(parts.size(), false);
  const PartKeyIndex index = part_key_index(parts);
  for (const PartKey& key : document.hidden_parts)
    if (auto at = index.find(key); at != index.end()) hidden[at->second] = true;
  return hidden;
}
}  // namespace

std::vector<MaterialTexture> material_textures(const Project& project) {
  std::vector<MaterialTexture> textures;
  for (const Material& m : project.materials) {
    if (!m.texture) continue;
    const Pair tile = m.texture_size.value_or(Pair{1000, 1000});
    textures.push_back({m.article.empty() ? m.name : m.name + '\r' + m.article, *m.texture, tile[0], tile[1]});
  }
  return textures;
}

void refresh_three_d_view(App& app) {
  ViewState& view = app.three_d_view;
  const Project* project = active_project(app);
  view.textures = project ? material_textures(*project) : std::vector<MaterialTexture>{};
  view.room = project ? project->room : std::nullopt;
  view.moldings = project ? project->moldings : std::vector<Molding>{};
  const std::vector<BuiltPart>& parts = *app.built_parts.parts;
  refresh_view_mesh(view, parts, app.parts_revision, hidden_flags(active_document(app), parts), app.fronts_shown);
  refresh_view_scene(view, parts, resolve_selection(app), {0, 0, 0});
}

}  // namespace velk
