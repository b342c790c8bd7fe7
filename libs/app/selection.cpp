/*
 * Turns clicks and rubber bands into the active document's list of part keys, and turns those keys
 * back into part indices and object ids. Storing keys lets a selection outlive a rebuild that
 * shifts the indices; resolve_selection maps them onto the current list, and the object queries
 * build on it. selectable_parts guards access to that list and gives null after a failed or absent
 * build.
 */
#include "app/selection.h"

#include <algorithm>
#include <unordered_set>

#include "app/app.h"
#include "app/part_refs.h"

namespace velk {

// The pointer is borrowed from app.built_parts, so do not hold it across a rebuild.
const std::vector<BuiltPart>* selectable_parts(const App& app) {
  if (app.built_parts.error || !app.built_parts.parts) return nullptr;
  return app.built_parts.parts.get();
}

// Panel 0 means the part has no panel id: object 1 with panel 0 gives 1, while a panel inside a
// block gives its own id, not the block's.
std::uint32_t selected_object_id(const BuiltPart& part) { return part.panel != 0 ? part.panel : part.object; }

std::vector<std::size_t> resolve_selection(const App& app) {
  const auto* parts = selectable_parts(app);
  if (!parts) return {};
  return part_indices_of_refs(*parts, active_document(app).selected_parts);
}

void select_part(App& app, std::optional<std::size_t> index) {
  const auto* parts = selectable_parts(app);
  if (!parts) return;
  Document& document = active_document(app);
  if (index && *index < parts->size()) {
    const PartKey key = part_key(*parts, *index);
    if (!app.additive_selection) {
      document.selected_parts = {key};
      document.selected_object.reset();
    } else if (auto at = std::ranges::find(document.selected_parts, key); at != document.selected_parts.end()) {
      // Erasing keeps the others in order, so the back of the list is still the newest pick, which
      // select_same_material relies on.
      document.selected_parts.erase(at);
    } else {
      document.selected_parts.push_back(key);
    }
  } else if (!app.additive_selection) {
    document.selected_parts.clear();
    document.selected_object.reset();
  }
}

void ensure_part_selected(App& app, std::optional<std::size_t> index) {
  if (!index) return;
  if (selectable_parts(app)) {
    const std::vector<std::size_t> selected = resolve_selection(app);
    if (std::ranges::find(selected, *index) != selected.end()) return;
  }
  // Emptied first because select_part toggles in additive mode; on an empty list it can only add
  // the part.
  active_document(app).selected_parts.clear();
  select_part(app, index);
}

void select_band_parts(App& app, std::span<const std::size_t> indices, bool additive) {
  const auto* parts = selectable_parts(app);
  if (!parts) return;
  Document& document = active_document(app);
  if (!additive) {
    document.selected_parts.clear();
    document.selected_object.reset();
  }
  std::vector<std::size_t> inside;
  inside.reserve(indices.size());
  for (std::size_t i : indices)
    if (i < parts->size()) inside.push_back(i);
  // The set only answers whether a key is already there; the vector carries the order.
  std::unordered_set<PartKey, PartKeyHash> selected(document.selected_parts.begin(), document.selected_parts.end());
  for (const PartKey& key : part_refs_of_indices(*parts, inside))
    if (selected.insert(key).second) document.selected_parts.push_back(key);
}

std::vector<std::uint32_t> selected_object_ids(const App& app) {
  std::vector<std::uint32_t> ids;
  const auto* parts = selectable_parts(app);
  if (!parts) return ids;
  std::unordered_set<std::uint32_t> seen;
  // Parts of objects 1, 1 and 2 give the ids 1, 2.
  for (std::size_t i : resolve_selection(app))
    if (const std::uint32_t id = selected_object_id((*parts)[i]); seen.insert(id).second) ids.push_back(id);
  return ids;
}

std::vector<std::uint32_t> target_object_ids(const App& app) {
  std::vector<std::uint32_t> ids = selected_object_ids(app);
  // The focus also steps in when the build failed or every selected key is stale, since the list
  // is empty then too.
  if (ids.empty() && active_document(app).selected_object) ids.push_back(*active_document(app).selected_object);
  return ids;
}

std::vector<std::size_t> selected_object_part_indices(const App& app) {
  std::vector<std::size_t> indices;
  const auto* parts = selectable_parts(app);
  if (!parts) return indices;
  const std::vector<std::uint32_t> ids = selected_object_ids(app);
  if (ids.empty()) return indices;
  // One picked cabinet part brings in the whole cabinet, but a picked panel inside a block does
  // not bring in the rest of that block.
  const std::unordered_set<std::uint32_t> wanted(ids.begin(), ids.end());
  for (std::size_t i = 0; i < parts->size(); ++i)
    if (wanted.contains(selected_object_id((*parts)[i]))) indices.push_back(i);
  return indices;
}

}  // namespace velk
