/*
 * Turns the selection into fastener edits and lists the fasteners already on a panel. The selected
 * objects are first narrowed to free panels, and the resulting ids, still in selection order, feed
 * the two join edits. The edits are only command names with JSON parameters; the project is read
 * here and not changed.
 */
#include "app/editors/panel_fastener_rows.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/model/queries.h"

namespace velk {

// The outer loop runs over the selection, which is what preserves its order; looping over the
// panels would give project order and could swap the two sides of a join.
std::vector<std::uint32_t> selected_panel_ids(const App& app, const Project& project) {
  const std::vector<const FreePanel*> panels = flatten_objects(project);
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id : selected_object_ids(app))
    if (std::ranges::any_of(panels, [&](const FreePanel* p) { return p->id == id; })) ids.push_back(id);
  return ids;
}

bool can_join_between(std::span<const std::uint32_t> panels) { return panels.size() == 2; }

std::optional<PendingEdit> join_between_edit(const std::string& kind, std::span<const std::uint32_t> panels) {
  // This check also guards the indexing below, since a span does not check its bounds.
  if (!can_join_between(panels)) return std::nullopt;
  json::Object params;
  params.insert("kind", json::Value(kind));
  params.insert("a", json::Value(panels[0]));
  params.insert("b", json::Value(panels[1]));
  return PendingEdit{"fastener.add", json::Value(std::move(params))};
}

// There is no lower limit on the count: one panel gives a list of one id, and an empty selection
// gives "ids":[].
PendingEdit join_all_edit(const std::string& kind, std::span<const std::uint32_t> panels) {
  json::Array ids;
  for (std::uint32_t id : panels) ids.push_back(json::Value(id));
  json::Object params;
  params.insert("kind", json::Value(kind));
  params.insert("ids", json::Value(std::move(ids)));
  return {"fastener.auto", json::Value(std::move(params))};
}

PendingEdit fastener_remove_edit(std::uint32_t fastener) {
  json::Object params;
  params.insert("id", json::Value(fastener));
  return {"fastener.remove", json::Value(std::move(params))};
}

std::vector<PanelFastenerRow> panel_fastener_rows(const Project& project, std::uint32_t panel) {
  std::vector<PanelFastenerRow> rows;
  for (const FastenerInst& f : project.fasteners) {
    // A fastener matches from either side, so one joining 12 and 40 is listed on both panels, with
    // the same label.
    if (f.a != panel && f.b != panel) continue;
    rows.push_back({f.id, translate(fmt::format(msg("{} — panels {} and {}"), f.kind, f.a, f.b))});
  }
  return rows;
}

}  // namespace velk
