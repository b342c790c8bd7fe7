/*
 * Turns a job's parts and usage figures into the plain text that the reading tools answer with.
 * Parts become table rows with cut sizes and banded edges, and usage rows become lines with an
 * optional amount. For cutting, parts are first grouped by material and thickness, each group is
 * nested on the sheet chosen for its material, and the totals are then printed from those maps.
 */
#include "mcp/tool_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "core/i18n/number_format.h"
#include "core/parts/panel_measures.h"
#include "core/production/job_rows.h"
#include "core/util/number_text.h"
#include "core/util/paths.h"
#include "core/util/utf8.h"

namespace velk {

std::string parts_list_text(const Job& job) {
  std::string text = "No. | name | material | length × width × thickness | edge banding L1/L2/W1/W2\n";
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const PartBody& part = job.parts[i];
    std::array<char, 4> edges{'-', '-', '-', '-'};
    for (const Edge& band : part.edges) {
      const std::uint8_t side = edge_side(part, band);
      // Sides 0 to 3 index the header's L1, L2, W1 and W2 in that order; a band on any other side
      // leaves the four marks as they are.
      if (side < edges.size()) edges[side] = '+';
    }
    const Pair cut = cut_size(part);
    text += fmt::format("{} | {} | {} | {:.1f} × {:.1f} × {} | {}\n", part_label(job, i), part.name,
                        name_without_article(part.material), cut[0], cut[1], message_number_text(part.thickness),
                        std::string_view(edges.data(), edges.size()));
  }
  return text;
}

std::string usage_lines_text(std::span<const UsageRow> rows) {
  std::string text;
  for (const UsageRow& row : rows) {
    text += name_without_article(row.name);
    text += " — ";
    text += message_number_text(row.quantity);
    text += ' ';
    text += row.unit;
    // A row without a positive price ends at its unit, so no "× 0 = 0" is printed.
    if (row.price > 0)
      text += fmt::format(" × {} = {}", message_number_text(row.price), money_text(row.price * row.quantity));
    text += '\n';
  }
  return text;
}

std::vector<std::string> sheet_usage_texts(std::span<const SheetLayout> sheets, const SheetSpec& sheet) {
  std::vector<std::string> texts;
  texts.reserve(sheets.size());
  for (const SheetLayout& layout : sheets)
    texts.push_back(fmt::format("{}%", message_number_text(std::nearbyint(sheet_usage(layout, sheet) * 100))));
  return texts;
}

std::vector<CuttingMap> cutting_maps_by_material(const Job& job, const SheetSpec& fallback) {
  // The thickness is keyed in whole hundredths because doubles rarely match exactly: 16 and 16.001
  // both give 1600 and are cut from the same sheets.
  std::map<std::tuple<std::string, long long>, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const PartBody& part = job.parts[i];
    groups[{part.material, std::llround(part.thickness * 100)}].push_back(i);
  }
  std::vector<CuttingMap> maps;
  for (const auto& [key, members] : groups) {
    CuttingMap map;
    map.material = std::get<0>(key);
    map.thickness = static_cast<double>(std::get<1>(key)) / 100;
    map.sheet = sheet_for_material(job, map.material, fallback);
    std::vector<NestItem> items;
    for (std::size_t i : members) {
      const Pair cut = cut_size(job.parts[i]);
      // The item carries the part's index in the whole job, not in its group, so cut_text can use
      // an unplaced id directly on job.parts. The last value is true for a part with any texture
      // setting but the default.
      items.push_back({i, cut[0], cut[1], job.parts[i].texture != Texture::Default});
    }
    map.result = nest_sheets(items, map.sheet);
    maps.push_back(std::move(map));
  }
  return maps;
}

std::string cut_text(const Job& job, const SheetSpec& fallback) {
  if (job.parts.empty()) return "No parts.";
  std::string text;
  for (const CuttingMap& map : cutting_maps_by_material(job, fallback)) {
    text += fmt::format("{} (sheet {}×{}): sheets {}, usage {}\n", name_without_article(map.material),
                        message_number_text(map.sheet.length), message_number_text(map.sheet.width),
                        map.result.sheets.size(), fmt::join(sheet_usage_texts(map.result.sheets, map.sheet), ", "));
    for (std::uint64_t u : map.result.unplaced)
      text += fmt::format("  does not fit: No. {} “{}”\n", part_label(job, u), job.parts[u].name);
  }
  return text;
}

}  // namespace velk
