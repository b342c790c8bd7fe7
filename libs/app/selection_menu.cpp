/*
 * Turns the app's current selection into menu rows. Two id lists steer it: the targets decide
 * whether there is anything to act on and give the count in Delete, while the selected objects
 * decide whether Group and Explode are enabled. The rows hold values worked out at the call, so
 * they must be built again once the selection or the project changes.
 */
#include "app/selection_menu.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/app.h"
#include "app/intent.h"
#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
MenuEntry action_row(std::string_view label, bool enabled, SelectionAction action) {
  return {.label = translate(label), .verbatim = true, .enabled = enabled, .intents = {intent::RunSelectionAction{action}}};
}
}  // namespace

std::vector<MenuEntry> edge_align_rows(bool enabled) {
  using Edge = selection_action::GuideAtEdge;
  // The flag picks the side along an axis and the number picks the axis: right is {true, 0},
  // bottom is {false, 1}.
  return {
      action_row(msg("Left edge"), enabled, Edge{false, 0}),  action_row(msg("Right edge"), enabled, Edge{true, 0}),
      action_row(msg("Bottom edge"), enabled, Edge{false, 1}), action_row(msg("Top edge"), enabled, Edge{true, 1}),
      action_row(msg("Back edge"), enabled, Edge{false, 2}),  action_row(msg("Front edge"), enabled, Edge{true, 2}),
  };
}

std::vector<MenuEntry> selection_menu_rows(const App& app) {
  const std::vector<std::uint32_t> selected = selected_object_ids(app);
  const std::vector<std::uint32_t> targets = target_object_ids(app);
  if (targets.empty()) return {{.kind = MenuEntryKind::Label, .label = translate(msg("Nothing selected")), .verbatim = true}};
  const Project* project = active_project(app);
  const bool own = project != nullptr;
  // `own` is tested first, so the project is dereferenced only when there is one. A single
  // selected object that can be exploded is enough to enable the row.
  const bool explodable =
      own && std::ranges::any_of(selected, [&](std::uint32_t id) { return explode_command(*project, id).has_value(); });

  std::vector<MenuEntry> rows;
  // The count goes in first and the whole text is translated, so a language may decline by it.
  MenuEntry remove = action_row(fmt::format(msg("Delete ({})"), targets.size()), own, selection_action::Delete{});
  remove.shortcut = "Del";
  rows.push_back(std::move(remove));
  // A focused hardware model can be the one target while nothing is selected: the menu then offers
  // "Delete (1)" but keeps Group and Explode disabled.
  rows.push_back(action_row(msg("Group into block"), own && !selected.empty(), selection_action::Group{}));
  MenuEntry explode = action_row(msg("Explode"), explodable, selection_action::Explode{});
  explode.hover = translate(msg("Block — contents to the project root; cabinet, corner unit, countertop — into separate panels"));
  rows.push_back(std::move(explode));
  rows.push_back({.kind = MenuEntryKind::Submenu, .label = translate(msg("Guide line at the edge")), .verbatim = true,
                  .entries = edge_align_rows(own)});
  rows.push_back({.kind = MenuEntryKind::Separator, .verbatim = true});
  MenuEntry same = action_row(msg("Select the same material"), true, selection_action::SameMaterial{});
  same.hover = translate(msg("Every part made of the material of the clicked one"));
  rows.push_back(std::move(same));
  rows.push_back(action_row(msg("Clear selection"), true, selection_action::Clear{}));
  return rows;
}

}  // namespace velk
