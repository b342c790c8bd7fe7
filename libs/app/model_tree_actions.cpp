/*
 * Carries out what one drawing of the structure tree asked for, and works out what its header and
 * eye buttons show. Part indices from the tree are checked against the current parts list and
 * turned into part keys, which are what the document stores as selected and hidden. Edits to
 * blocks and moldings go through document commands, whose results are dropped here.
 */
#include "app/model_tree_actions.h"

#include <algorithm>

#include "app/app.h"
#include "app/command.h"
#include "app/part_refs.h"
#include "app/selection.h"

namespace velk {

namespace {

json::Value id_params(std::uint32_t id) {
  json::Object params;
  params.insert("id", json::Value(id));
  return json::Value(std::move(params));
}

// Indices past the end of the list are dropped before the keys are made.
void select_parts(App& app, const StructureSelect& select) {
  const auto* parts = selectable_parts(app);
  if (!parts) return;
  std::vector<std::size_t> inside;
  for (std::size_t i : select.indices)
    if (i < parts->size()) inside.push_back(i);
  Document& document = active_document(app);
  std::vector<PartKey> keys = part_refs_of_indices(*parts, inside);
  if (select.additive) {
    // Each key is toggled by itself: with A and B selected, a click on a group of B and C leaves A
    // and C.
    for (const PartKey& key : keys) {
      if (auto at = std::ranges::find(document.selected_parts, key); at != document.selected_parts.end()) {
        document.selected_parts.erase(at);
      } else {
        document.selected_parts.push_back(key);
      }
    }
  } else {
    document.selected_parts = std::move(keys);
  }
  // A focused object and selected parts exclude each other; focusing an object clears the parts in
  // the same way.
  document.selected_object.reset();
}

void toggle_hidden(App& app, const std::vector<std::size_t>& indices) {
  const auto* parts = selectable_parts(app);
  if (!parts) return;
  Document& document = active_document(app);
  if (indices.empty()) {
    document.hidden_parts.clear();
  } else {
    std::vector<std::size_t> inside;
    for (std::size_t i : indices)
      if (i < parts->size()) inside.push_back(i);
    const std::vector<PartKey> keys = part_refs_of_indices(*parts, inside);
    // A group hidden only in part counts as not hidden, so the first click hides the rest and the
    // next one shows them all.
    const bool all = std::ranges::all_of(keys, [&](const PartKey& k) { return document.hidden_parts.contains(k); });
    for (const PartKey& key : keys) {
      if (all) {
        document.hidden_parts.erase(key);
      } else {
        document.hidden_parts.insert(key);
      }
    }
  }
  // The views rebuild their scenes on a new revision.
  ++app.parts_revision;
}

}  // namespace

// The order matters: the pressed part is selected before a selection action runs, and
// `hide_toggle` resolves its indices before the later commands can change the project.
void apply_structure_actions(App& app, const StructureActions& a) {
  if (a.select) select_parts(app, *a.select);
  if (a.pressed_part) {
    ensure_part_selected(app, a.pressed_part);
    active_document(app).selected_object.reset();
  }
  if (a.selection_action) apply_selection_action(app, *a.selection_action);
  if (a.focus) {
    Document& document = active_document(app);
    document.selected_object = *a.focus;
    document.selected_parts.clear();
  }
  if (a.hide_toggle) toggle_hidden(app, *a.hide_toggle);
  if (a.ungroup) {
    (void)run_document_command(app, "block.explode", id_params(*a.ungroup));
    active_document(app).selected_parts.clear();
  }
  if (a.rename) {
    CommandParams params;
    params.insert("id", json::Value(a.rename->block));
    params.insert("name", a.rename->name);
    (void)run_document_command(app, "block.set", std::move(params));
  }
  if (a.remove) {
    json::Object params;
    params.insert("ids", json::Value(json::Array{json::Value(*a.remove)}));
    (void)run_document_command(app, "object.remove", json::Value(std::move(params)));
  }
}

StructureHeader structure_header(const App& app) {
  StructureHeader header;
  header.show_hidden_enabled = !active_document(app).hidden_parts.empty();
  const Project* project = active_project(app);
  const auto* parts = selectable_parts(app);
  // Without a project or a parts list there is nothing to group or ungroup, but hidden parts can
  // still be shown.
  if (!project || !parts) return header;
  header.group_enabled = !selected_object_ids(app).empty();
  std::vector<std::size_t> selected = resolve_selection(app);
  // The selection keeps the order of the clicks, while the block search compares against ascending
  // indices.
  std::ranges::sort(selected);
  header.ungroup_target = find_selected_block(*parts, project->objects, selected);
  return header;
}

bool parts_all_hidden(const std::set<PartKey>& hidden, std::span<const PartKey> keys, std::span<const std::size_t> indices) {
  // Needed for an empty group: `all_of` is true for no indices, which would offer "show" with
  // nothing hidden.
  if (hidden.empty()) return false;
  return std::ranges::all_of(indices, [&](std::size_t i) { return i < keys.size() && hidden.contains(keys[i]); });
}

}  // namespace velk
