/*
 * Carries out an action on the whole selection, mostly by turning it into design commands.
 * apply_selection_action dispatches on the variant; the helpers collect ids or part indices
 * through the selection queries before they send a command, because the command can change the
 * project those ids came from. explode_command and guide_at_edge_params decide from their
 * arguments alone, so they can be used without an App.
 */
#include "app/selection_actions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app.h"
#include "app/command.h"
#include "app/part_refs.h"
#include "app/selection.h"

namespace velk {

namespace {
// Joins lambdas into one callable for std::visit; an action without a matching handler does not
// compile.
template <class... F>
struct ActionVisitor : F... {
  using F::operator()...;
};

json::Value id_array(std::span<const std::uint32_t> ids) {
  json::Array array;
  array.reserve(ids.size());
  for (std::uint32_t id : ids) array.emplace_back(id);
  return array;
}

// Gives {"ids":[1,2]}. An empty span still gives an empty array: Delete checks for that first,
// Group sends it and lets the command refuse.
json::Value ids_params(std::span<const std::uint32_t> ids) {
  json::Object params;
  params.insert("ids", id_array(ids));
  return params;
}

void clear_selection(Document& document) {
  document.selected_parts.clear();
  document.selected_object.reset();
}

void explode_selected(App& app) {
  // The ids are collected once, before the first command, so the loop does not depend on how the
  // selection resolves after each explode.
  for (std::uint32_t id : selected_object_ids(app)) {
    // Looked up at each step: the project is the one the earlier explodes left.
    const Project* project = active_project(app);
    if (!project) break;
    const auto command = explode_command(*project, id);
    // A loose panel in a mixed selection is skipped and the remaining objects still explode.
    if (!command) continue;
    json::Object params;
    params.insert("id", id);
    (void)run_document_command(app, *command, json::Value(std::move(params)));
  }
  // Happens even if nothing could be exploded; the focused object stays.
  active_document(app).selected_parts.clear();
}

void select_same_material(App& app) {
  const auto* parts = selectable_parts(app);
  Document& document = active_document(app);
  if (!parts || document.selected_parts.empty()) return;
  // With several parts selected the newest one decides the material; if its key no longer names a
  // part, nothing changes.
  const auto last = find_part(*parts, document.selected_parts.back());
  if (!last) return;
  document.selected_parts = part_refs_of_material(*parts, {0, parts->size()}, (*parts)[*last].material);
  document.selected_object.reset();
}

void add_guide_at_edge(App& app, selection_action::GuideAtEdge edge) {
  const auto* parts = selectable_parts(app);
  if (!parts) return;
  if (auto params = guide_at_edge_params(*parts, resolve_selection(app), edge))
    (void)run_document_command(app, "guide.add", std::move(*params));
}
}  // namespace

std::optional<std::string_view> explode_command(const Project& project, std::uint32_t id) {
  auto has = [id](const auto& list) { return std::ranges::any_of(list, [id](const auto& r) { return r.id == id; }); };
  if (has(project.cabinets)) return "cabinet.explode";
  if (has(project.corners)) return "corner.explode";
  if (has(project.countertops)) return "countertop.explode";
  // Only the top level is searched, so a block inside another block is not found and gives none.
  for (const Object& object : project.objects)
    if (object_id(object) == id) {
      if (std::holds_alternative<Block>(object.v)) return "block.explode";
      return std::nullopt;
    }
  return std::nullopt;
}

// Every index must lie within parts; it is not checked here. For upper Z, a part at 584 with size
// 16.06 ends at 600.06, which is rounded to 600.1.
std::optional<json::Value> guide_at_edge_params(std::span<const BuiltPart> parts, std::span<const std::size_t> indices,
                                                selection_action::GuideAtEdge edge) {
  if (indices.empty() || edge.axis > 2) return std::nullopt;
  // Starting from the infinities lets the first part set both bounds.
  double lower = INFINITY, upper = -INFINITY;
  for (std::size_t i : indices) {
    const BuiltPart& part = parts[i];
    lower = std::min(lower, part.box_origin[edge.axis]);
    upper = std::max(upper, part.box_origin[edge.axis] + part.box_size[edge.axis]);
  }
  static constexpr std::array<std::string_view, 3> letters{"x", "y", "z"};
  json::Object params;
  params.insert("axis", letters[edge.axis]);
  // std::round takes halves away from zero.
  params.insert("at", std::round((edge.upper ? upper : lower) * 10) / 10);
  return json::Value(std::move(params));
}

void apply_selection_action(App& app, const SelectionAction& action) {
  // Handled before the project check, so a document without a project can still be cleared; the
  // empty Clear handler below only completes the visitor.
  if (std::holds_alternative<selection_action::Clear>(action)) {
    clear_selection(active_document(app));
    return;
  }
  if (!active_project(app)) return;
  std::visit(ActionVisitor{
                 [&](selection_action::Delete) {
                   const std::vector<std::uint32_t> ids = target_object_ids(app);
                   if (!ids.empty()) (void)run_document_command(app, "object.remove", ids_params(ids));
                   // The selection goes whether or not the command succeeded.
                   clear_selection(active_document(app));
                 },
                 [&](selection_action::Group) { (void)run_document_command(app, "block.create", ids_params(selected_object_ids(app))); },
                 [&](selection_action::Explode) { explode_selected(app); },
                 [&](selection_action::Clear) {},
                 [&](selection_action::SameMaterial) { select_same_material(app); },
                 [&](selection_action::GuideAtEdge edge) { add_guide_at_edge(app, edge); },
             },
             action);
}

}  // namespace velk
