/*
 * Describes the selected parts for the Properties tab. The selection is stored as keys, which are
 * resolved against the last build on each call, so a key whose part has disappeared simply finds
 * nothing. The title depends on that lookup, while the rows and the banding text work from a
 * single part handed in by the caller.
 */
#include "app/editors/part_inspector_rows.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/app.h"
#include "app/part_refs.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/parts/panel_measures.h"
#include "core/parts/part_label.h"
#include "view/front_projection.h"

namespace velk {

namespace {

// Indexed by the number edge_side returns, so the order must follow that numbering.
constexpr std::array side_names{"L1", "L2", "W1", "W2"};

std::string three_lengths(double a, double b, double c) {
  return fmt::format("{} × {} × {} mm", format_length(a), format_length(b), format_length(c));
}

}  // namespace

// The pointer leads into the vector of built parts and must not be kept once that vector is
// replaced. A build error hides the parts even if an earlier list is still present.
const BuiltPart* last_selected_part(const App& app) {
  const std::vector<BuiltPart>* parts = app.built_parts.error ? nullptr : app.built_parts.parts.get();
  const std::vector<PartKey>& keys = active_document(app).selected_parts;
  if (!parts || keys.empty()) return nullptr;
  // Only the newest key is looked up, as a span of one element; the emptiness check above is what
  // makes back() valid.
  const std::vector<std::size_t> last = part_indices_of_refs(*parts, std::span(&keys.back(), 1));
  return last.empty() ? nullptr : &(*parts)[last.front()];
}

std::string properties_title(const App& app) {
  const bool focused = active_document(app).selected_object.has_value();
  if (focused) return translate(msg("Hardware"));
  const BuiltPart* part = last_selected_part(app);
  if (!part) return translate(msg("Nothing selected"));
  const std::vector<PartKey>& keys = active_document(app).selected_parts;
  // The parts pointer can be dereferenced because last_selected_part has just found a part through
  // it. The count covers keys that resolve, not all stored keys, so a stale key does not inflate
  // the number.
  const std::size_t n = part_indices_of_refs(*app.built_parts.parts, keys).size();
  if (n == 1) return part_label(*part);
  return translate(fmt::format(msg("Parts selected: {}"), n));
}

std::string banded_sides_text(const PartBody& part) {
  std::array<double, 4> thickest{0, 0, 0, 0};
  for (const Edge& band : part.edges) {
    const std::uint8_t side = edge_side(part, band);
    // A side number of 4 or more belongs to none of the four sides, so that band is skipped
    // instead of writing past the array. Taking the maximum makes the order of the bands
    // irrelevant: 0.4 and 2 on L1 give 2 either way.
    if (side < thickest.size()) thickest[side] = std::max(thickest[side], band.thickness);
  }
  std::string text;
  for (std::size_t side = 0; side < thickest.size(); ++side) {
    // Zero means that no band was found or that its thickness is zero; both count as a side
    // without banding.
    if (!(thickest[side] > 0)) continue;
    if (!text.empty()) text += ", ";
    text += fmt::format("{} {}", side_names[side], format_length(thickest[side]));
  }
  return text.empty() ? translate(msg("none")) : text;
}

std::vector<InspectorRow> part_inspector_rows(const BuiltPart& part) {
  std::string material = part.material;
  // A material name can contain a carriage return, which would disturb a one-line value:
  // "Chipboard 16\rA-1" is shown as "Chipboard 16A-1".
  std::erase(material, '\r');
  const Pair cut = cut_size(part);
  const Point& o = part.box_origin;
  return {
      {msg("Part"), part_label(part)},
      {msg("Material"), std::move(material)},
      {msg("Cut size"), three_lengths(cut[0], cut[1], part.thickness)},
      {msg("Size in project"), three_lengths(part.box_size[0], part.box_size[1], part.box_size[2])},
      {msg("Bounding box origin"), fmt::format("X {} Y {} Z {}", format_length(o[0]), format_length(o[1]), format_length(o[2]))},
      {msg("Edge banding"), banded_sides_text(part)},
      {msg("Holes"), std::to_string(part.holes.size())},
  };
}

}  // namespace velk
