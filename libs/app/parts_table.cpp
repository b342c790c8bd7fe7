/*
 * Turns one part of a job into the ten text cells of its table row. The titles and the cells share
 * one column order, so a change to either must be made in both. All sizes go through
 * parts_table_number, which other code can call to write a number the same way.
 */
#include "app/parts_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/i18n/message.h"
#include "core/parts/panel_measures.h"
#include "core/production/job_rows.h"
#include "core/util/number_text.h"

namespace velk {

const std::array<std::string_view, parts_table_columns>& parts_table_titles() {
  static constexpr std::array<std::string_view, parts_table_columns> titles = {
      msg("№"), msg("Item name"), msg("Material"), msg("Length"), msg("Width"),
      msg("Thickness"), msg("L1"), msg("L2"), msg("W1"), msg("W2")};
  return titles;
}

std::string parts_table_number(double value) {
  if (!std::isfinite(value)) return message_number_text(value);
  std::string text = fixed_text(value, 1);
  // "600.0" becomes "600", while "599.9" stays.
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

std::array<std::string, parts_table_columns> parts_table_row(const Job& job, std::size_t n) {
  const PartBody& part = job.parts[n];
  const Pair cut = cut_size(part);
  std::string material = part.material;
  // Works on a copy: "Oak\rA-17" shows as "OakA-17", and the part keeps its text.
  std::erase(material, '\r');
  std::array<std::optional<double>, 4> bands;
  for (const Edge& band : part.edges) {
    const std::uint8_t side = edge_side(part, band);
    // Written as a negated comparison so that a NaN thickness is skipped too.
    if (side >= bands.size() || !(band.thickness > 0)) continue;
    bands[side] = std::max(bands[side].value_or(0), band.thickness);
  }
  // Fills the first six cells; the four band cells start empty.
  std::array<std::string, parts_table_columns> row = {
      part_label(job, n), part.name, std::move(material), parts_table_number(cut[0]), parts_table_number(cut[1]),
      parts_table_number(part.thickness)};
  // Band k belongs in column 6 + k, so side 0 lands under L1.
  for (std::size_t k = 0; k < bands.size(); ++k)
    if (bands[k]) row[6 + k] = parts_table_number(*bands[k]);
  return row;
}

}  // namespace velk
