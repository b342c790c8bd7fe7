/*
 * Small read-only lookups on parts, materials and typed text. They answer with an empty optional,
 * or false, where there is nothing to give, so callers need no checks of their own first.
 * band_text borrows the parts table's number format, so a thickness reads the same in both places.
 */
#include "app/part_lists.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/parts_table.h"
#include "core/parts/panel_measures.h"
#include "core/util/parse_decimal.h"
#include "core/util/utf8.h"

namespace velk {

std::optional<std::string> band_text(const PartBody& part, std::uint8_t side) {
  static constexpr std::array<std::string_view, 4> names = {"L1", "L2", "W1", "W2"};
  if (side >= names.size()) return std::nullopt;
  double thickest = 0;
  for (const Edge& band : part.edges) {
    // A NaN thickness counts as no band at all.
    if (std::isnan(band.thickness) || edge_side(part, band) != side) continue;
    thickest = std::max(thickest, band.thickness);
  }
  if (!(thickest > 0)) return std::nullopt;
  return fmt::format("{} {}", names[side], parts_table_number(thickest));
}

std::optional<MaterialTextureEntry> material_texture_entry(const Material& material) {
  if (!material.texture) return std::nullopt;
  return MaterialTextureEntry{
      .material = material.article.empty() ? material.name : material.name + '\r' + material.article,
      .texture = *material.texture,
      .size = material.texture_size.value_or(Pair{1000, 1000})};
}

std::optional<double> parse_size_token(std::string_view token, std::string_view word) {
  const std::string lower = utf8_to_lower(token);
  // Automatic is the value 0, distinct from the empty result for unreadable text. Both sides are
  // lowered, so `word` may come in any case.
  if (lower == "auto" || lower == utf8_to_lower(word)) return 0.0;
  std::string number(token);
  // "450,5" becomes "450.5" in a copy, since the token is only a view.
  std::ranges::replace(number, ',', '.');
  return parse_decimal(number);
}

bool part_matches_filter(std::span<const BuiltPart> parts, std::span<const Id> selected, std::size_t index) {
  if (index >= parts.size()) return false;
  // The panel id counts only when there is no object: a part with object 5 and panel 6 matches a
  // selected 5, not a selected 6.
  const Id id = parts[index].object != 0 ? parts[index].object : parts[index].panel;
  return std::ranges::find(selected, id) != selected.end();
}

}  // namespace velk
