/*
 * Prepares what the Properties tab needs for one focused hardware model: the item, its grid texts
 * and its edits. The edit functions change nothing themselves; each packs a command name and its
 * JSON parameters into a PendingEdit for the caller to queue. All of them name the object through
 * focused_ids_params, so they address it alike.
 */
#include "app/hardware_model_rows.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/parts/joints/hardware_drill.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

json::Value point_json(const Point& p) { return json::Value(json::Array{json::Value(p[0]), json::Value(p[1]), json::Value(p[2])}); }

// The commands take a list of ids, so even a single object goes in as an array of one.
json::Object focused_ids_params(std::uint32_t focused) {
  json::Object params;
  params.insert("ids", json::Value(json::Array{json::Value(focused)}));
  return params;
}

}  // namespace

std::optional<HardwareItem> focused_hardware_item(const Project& project, std::uint32_t focused) {
  std::vector<HardwareItem> items = hardware_items(project);
  const auto it = std::ranges::find(items, focused, [](const HardwareItem& h) { return h.furniture.id; });
  if (it == items.end()) return std::nullopt;
  // The list is a local copy made for this call, so the item can be moved out of it.
  return std::move(*it);
}

// Strays are matched by exact name, so models that share a name get the same count.
std::size_t missed_holes(std::span<const StrayRow> strays, const std::string& name) {
  const auto it = std::ranges::find(strays, name, &StrayRow::name);
  return it == strays.end() ? 0 : it->count;
}

HardwareModelTexts hardware_model_texts(const HardwareItem& item, std::size_t missed) {
  const Furniture& f = item.furniture;
  HardwareModelTexts texts;
  texts.type = f.kind.empty() ? "—" : f.kind;
  texts.file = f.source;
  texts.size = fmt::format("{} × {} × {} mm", fixed_text(f.hi[0] - f.lo[0], 0), fixed_text(f.hi[1] - f.lo[1], 0),
                           fixed_text(f.hi[2] - f.lo[2], 0));
  texts.holes = fmt::format("{} (missed panels: {})", f.holes.size(), missed);
  return texts;
}

std::optional<PendingEdit> hardware_move_edit(std::uint32_t focused, const Point& origin, const Point& to) {
  const Point d{to[0] - origin[0], to[1] - origin[1], to[2] - origin[2]};
  // The comparison is exact, so even a tiny difference queues a move. An origin of (100, 0, 0)
  // committed at (130, 0, 0) gives d = (30, 0, 0).
  if (d == Point{0, 0, 0}) return std::nullopt;
  json::Object params = focused_ids_params(focused);
  params.insert("d", point_json(d));
  return PendingEdit{"object.move", json::Value(std::move(params))};
}

PendingEdit hardware_rotate_edit(std::uint32_t focused, char axis, double angle, const Point& centre) {
  json::Object params = focused_ids_params(focused);
  params.insert("axis", json::Value(std::string(1, axis)));
  params.insert("angle", json::Value(angle));
  params.insert("center", point_json(centre));
  return {"object.rotate", json::Value(std::move(params))};
}

PendingEdit hardware_remove_edit(std::uint32_t focused) { return {"object.remove", focused_ids_params(focused)}; }

}  // namespace velk
