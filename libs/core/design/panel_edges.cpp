/*
 * Carries out the two panel commands that build on others: one rewrites the edge bands of chosen
 * segments, the other adds a panel sized to an opening. The band change works on a copy of the
 * list, made with drop_edge_bands and make_edge_bands, and stores it at the end. The filling
 * command expands the project into built parts, measures the opening between them and hands the
 * adjusted parameters to add_panel.
 */
#include "core/design/panel_edges.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/design/panel_commands.h"
#include "core/design/params.h"
#include "core/i18n/message.h"
#include "core/io/args_json.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/opening.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// The parameter read as a T; the reader's message behind "{key}: ".
template <class T>
Result<T> read_param(const json::Value& params, std::string_view key) {
  const json::Value* value = VELK_TRY(param_value(params, key));
  // A missing key has already failed above; an error here means a value of the wrong shape,
  // reported as "segments: ...".
  auto read = json::from_json<T>(*value);
  if (!read) return fail(prefixed(key, read.error()));
  return std::move(*read);
}

json::Value numbers(std::span<const double> values) {
  json::Array list;
  for (double v : values) list.emplace_back(v);
  return json::Value(std::move(list));
}

}  // namespace

Result<json::Value> set_panel_edges(Project& project, std::string_view, const json::Value& params) {
  const std::uint64_t id = VELK_TRY(param_whole(params, "id"));
  const std::vector<Count> segments = VELK_TRY(read_param<std::vector<Count>>(params, "segments"));
  const json::Value* edge = VELK_TRY(param_value(params, "edge"));
  // Stays empty when edge is null, which means the segments are cleared and nothing is laid.
  std::optional<EdgeMaterial> banding;
  if (edge->is_string()) {
    banding = VELK_TRY(find_edge_banding(project, edge->as_string()));
  } else if (!edge->is_null()) {
    return fail(std::string(msg("“edge” is an edge banding name or null")));
  }
  const json::Value* clip_value = params.is_object() ? params.find("clip") : nullptr;
  // Only a real boolean counts: "yes" is treated as not given, and the banding's own setting
  // applies.
  const std::optional<bool> clip =
      clip_value && clip_value->type() == json::Type::Bool ? std::optional(clip_value->as_bool()) : std::nullopt;
  const json::Value* allowance_value = params.is_object() ? params.find("allowance") : nullptr;
  const double allowance = allowance_value && allowance_value->is_number() ? allowance_value->as_double() : 0;
  // Both limits are allowed and NaN is refused. The check applies even when the bands are only
  // being cleared.
  if (!(allowance >= 0 && allowance <= 50))
    return fail(fmt::format(msg("allowance {} mm outside 0…50"), message_number_text(allowance)));

  Object* object = find_object(project.objects, id);
  FreePanel* panel = object ? std::get_if<FreePanel>(&object->v) : nullptr;
  if (!panel)
    return fail(fmt::format(
        msg("no panel {}: change cabinet parts' edge banding with the cabinet's “edge” parameter or after “Explode”"), id));
  // All segments are checked before the first change, so [3, 4] on a panel of four edges alters
  // nothing, not even edge 3.
  for (Count s : segments)
    if (s >= panel->segs.size())
      return fail(fmt::format(msg("the panel has {} edges, there is no edge {}"), panel->segs.size(), s));

  std::vector<Edge> bands = drop_edge_bands(panel->edges, segments);
  if (banding) {
    const std::vector<Edge> laid = make_edge_bands(segments, *banding, allowance, clip);
    bands.insert(bands.end(), laid.begin(), laid.end());
  }
  // The sort has to be stable, or two bands on one segment could swap places. Bands on 3, 3, 2
  // with new ones on 1, 1, 0 become 0, 1, 1, 2, 3, 3.
  std::ranges::stable_sort(bands, {}, &Edge::segment);
  panel->edges = std::move(bands);
  return json::Value();
}

Result<json::Value> fill_opening(Project& project, std::string_view, const json::Value& params) {
  const Plane plane = VELK_TRY(read_param<Plane>(params, "plane"));
  const Pair at = VELK_TRY(read_param<Pair>(params, "at"));
  // Gaps may be left out and are then zero; if given, there must be four numbers.
  std::array<double, 4> gaps{0, 0, 0, 0};
  if (params.is_object() && params.find("gaps") != nullptr) gaps = VELK_TRY(read_param<std::array<double, 4>>(params, "gaps"));
  const std::string material_name = VELK_TRY(param_string(params, "material"));
  // Needed before the search, because the opening is measured for a panel of this thickness.
  const Material material = VELK_TRY(find_material(project, material_name));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const Opening opening = VELK_TRY(find_opening(parts, plane, at, material.thickness, gaps));
  // Works on a copy, so the caller's parameters stay as they were. Fields such as the name pass
  // through to add_panel, while size and position are overwritten.
  json::Value panel = params;
  panel.as_object().insert("size", numbers(opening.size));
  panel.as_object().insert("position", numbers(opening.position));
  return add_panel(project, "panel.add", panel);
}

}  // namespace velk
