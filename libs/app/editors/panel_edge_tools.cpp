/*
 * Builds the panel commands behind the contour tools: a free panel, the tool settings and a click
 * go in, and a PendingEdit with the command's parameters comes out. The panel is only read, to
 * address its segments by index and to see which banding a segment already carries. An empty
 * result means that the click missed what the operation needs, or that a typed size equals the
 * built one. The remaining functions supply the default banding, labels and hints that go with
 * these edits.
 */
#include "app/editors/panel_edge_tools.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "view/front_projection.h"

namespace velk {

namespace {

json::Value pair_json(const Pair& p) { return json::Value(json::Array{json::Value(p[0]), json::Value(p[1])}); }

// A banding's stored material is its name, then a carriage return and its article when it has
// one: the name is what the chooser offers.
std::string_view banding_name(std::string_view material) { return material.substr(0, material.find('\r')); }

json::Object panel_params(const FreePanel& panel) {
  json::Object params;
  params.insert("id", json::Value(panel.id));
  return params;
}

// Null is how panel.edge is told to remove a banding, so applying with nothing chosen removes what
// is there.
json::Value name_or_null(const std::optional<std::string>& name) { return name ? json::Value(*name) : json::Value(nullptr); }

PendingEdit edge_edit(const FreePanel& panel, json::Array segments, const json::Value& edge, const EditToolSettings& tools) {
  json::Object params = panel_params(panel);
  params.insert("segments", json::Value(std::move(segments)));
  params.insert("edge", edge);
  params.insert("clip", json::Value(tools.trim));
  params.insert("allowance", json::Value(tools.allowance));
  return {"panel.edge", json::Value(std::move(params))};
}

// Indices run from 0, so four segments give [0, 1, 2, 3]; a panel without segments gives an empty
// array.
json::Array every_segment(const FreePanel& panel) {
  json::Array segments;
  for (std::uint64_t i = 0; i < panel.segs.size(); ++i) segments.push_back(json::Value(i));
  return segments;
}

// Compares names without the article, because the choice holds the name alone: a stored "PVC
// 2\rA1" matches a chosen "PVC 2". With nothing chosen the answer is false, and the click still
// sends null through name_or_null.
bool carries_chosen_banding(const FreePanel& panel, std::size_t segment, const std::optional<std::string>& chosen) {
  if (!chosen) return false;
  return std::ranges::any_of(panel.edges, [&](const Edge& e) { return e.segment == segment && banding_name(e.material) == *chosen; });
}

}  // namespace

// Keeps a choice that is still listed and otherwise falls back to the first name, so a banding no
// longer in the list is not sent. Only an empty list leaves nothing chosen.
std::optional<std::string> corrected_edging(std::span<const std::string> names, const std::optional<std::string>& chosen) {
  if (chosen && std::ranges::find(names, *chosen) != names.end()) return chosen;
  if (names.empty()) return std::nullopt;
  return names.front();
}

std::optional<PendingEdit> contour_click_edit(const FreePanel& panel, const EditToolSettings& tools, const ContourClick& click) {
  json::Object params = panel_params(panel);
  switch (tools.operation) {
    case ContourOperation::EdgeBanding: {
      if (!click.segment) return std::nullopt;
      const std::size_t s = *click.segment;
      // A click toggles: a segment with the chosen banding loses it, while a bare one, or one with
      // a different banding, gets the chosen one.
      const json::Value edge = carries_chosen_banding(panel, s, tools.edging) ? json::Value(nullptr) : name_or_null(tools.edging);
      return edge_edit(panel, json::Array{json::Value(std::uint64_t{s})}, edge, tools);
    }
    case ContourOperation::Fillet:
    // Both go out as panel.corner and take their size from the same setting; only the key, radius
    // or chamfer, tells them apart.
    case ContourOperation::Chamfer:
      if (!click.vertex) return std::nullopt;
      params.insert("at", pair_json(*click.vertex));
      params.insert(tools.operation == ContourOperation::Fillet ? "radius" : "chamfer", json::Value(tools.operation_size));
      return PendingEdit{"panel.corner", json::Value(std::move(params))};
    case ContourOperation::Cutout:
      // The centre is the clicked point itself, so unlike the other operations this one needs
      // neither a segment nor a vertex.
      params.insert("center", pair_json(click.point));
      params.insert("radius", json::Value(tools.operation_size));
      return PendingEdit{"panel.cutout", json::Value(std::move(params))};
    case ContourOperation::Groove:
      if (!click.segment) return std::nullopt;
      params.insert("segment", json::Value(std::uint64_t{*click.segment}));
      params.insert("width", json::Value(tools.groove_width));
      params.insert("depth", json::Value(tools.groove_depth));
      params.insert("offset", json::Value(tools.groove_offset));
      params.insert("face", json::Value(tools.groove_front ? "front" : "back"));
      return PendingEdit{"panel.groove", json::Value(std::move(params))};
  }
  // Every case above returns, so this is reached only by a value that matches none of them.
  return std::nullopt;
}

// Does not toggle as a click does: segments that already carry the chosen banding are included
// again.
PendingEdit all_edges_edit(const FreePanel& panel, const EditToolSettings& tools) {
  return edge_edit(panel, every_segment(panel), name_or_null(tools.edging), tools);
}

// Clip and allowance are left out, so no tool settings are needed to remove the bandings.
PendingEdit remove_all_edges_edit(const FreePanel& panel) {
  json::Object params = panel_params(panel);
  params.insert("segments", json::Value(every_segment(panel)));
  params.insert("edge", json::Value(nullptr));
  return {"panel.edge", json::Value(std::move(params))};
}

// One differing side is enough, and then both typed sides are sent: 600 × 400 built and 600 × 450
// typed gives [600, 450].
std::optional<PendingEdit> resize_edit(std::uint32_t panel_id, const Pair& built, const Pair& typed) {
  if (!number_differs(built[0], typed[0]) && !number_differs(built[1], typed[1])) return std::nullopt;
  json::Object params;
  params.insert("id", json::Value(panel_id));
  params.insert("size", pair_json(typed));
  return PendingEdit{"panel.resize", json::Value(std::move(params))};
}

std::string groove_label(const Groove& g) {
  // Each size is the span between two coordinates, taken as absolute so that the order of the ends
  // does not matter: across from 40 to 36 gives 4.
  return fmt::format("{} {}×{}", g.name, format_length(std::abs(g.across[1] - g.across[0])), format_length(std::abs(g.z[1] - g.z[0])));
}

PendingEdit groove_remove_edit(std::uint32_t panel_id, std::size_t index) {
  json::Object params;
  params.insert("id", json::Value(panel_id));
  params.insert("index", json::Value(std::uint64_t{index}));
  return {"panel.groove_remove", json::Value(std::move(params))};
}

std::string_view operation_hint(ContourOperation operation) {
  switch (operation) {
    case ContourOperation::EdgeBanding: return msg("Click an edge to apply or remove the chosen banding.");
    case ContourOperation::Fillet:
    case ContourOperation::Chamfer: return msg("Click a vertex to fillet or chamfer the corner.");
    case ContourOperation::Cutout: return msg("Click inside the panel for a round cut-out centred there.");
    case ContourOperation::Groove: return msg("Click a straight edge: the groove runs along it, the whole length.");
  }
  return {};
}

// Edge banding and grooves do not use the operation size, so they fall to the default and get an
// empty prefix.
std::string_view operation_size_prefix(ContourOperation operation) {
  switch (operation) {
    case ContourOperation::Fillet: return "R ";
    case ContourOperation::Chamfer: return "leg";
    case ContourOperation::Cutout: return "radius";
    default: return {};
  }
}

}  // namespace velk
