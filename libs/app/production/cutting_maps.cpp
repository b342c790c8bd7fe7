/*
 * Sorts a job's parts into groups of equal material and thickness and nests each group on its own.
 * cutting_groups collects the parts and their sheet; nest_cutting_groups fills offcuts first, when
 * given, and lays what remains on new sheets. build_cutting_maps joins the two steps. The stored
 * offcuts are loaded separately and passed in by the caller.
 */
#include "app/production/cutting_maps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "core/parts/panel_measures.h"
#include "core/util/read_file.h"

namespace velk {

// Whole hundredths make thicknesses with tiny floating-point differences share a key: 16 and
// 15.999 both give 1600.
std::int64_t thickness_key(double thickness) {
  const double hundredths = thickness * 100;
  // NaN has no integer value, and converting it would be undefined behaviour, as would a value
  // outside the range checked below.
  if (std::isnan(hundredths)) return 0;
  constexpr double low = static_cast<double>(std::numeric_limits<std::int64_t>::min());
  // 2^63 itself does not fit, so the top is checked with >=.
  constexpr double high = -low;
  if (hundredths <= low) return std::numeric_limits<std::int64_t>::min();
  if (hundredths >= high) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::round(hundredths));
}

// Each position must be a valid index into job.parts. It is kept as the item's index, so a nested
// item can be traced back to its part.
std::vector<NestItem> nest_items(const Job& job, std::span<const std::size_t> positions) {
  std::vector<NestItem> items;
  items.reserve(positions.size());
  for (const std::size_t n : positions) {
    const PartBody& part = job.parts[n];
    const Pair cut = cut_size(part);
    items.push_back({.index = n, .length = cut[0], .width = cut[1], .fixed = part.texture != Texture::Default});
  }
  return items;
}

std::vector<CuttingGroup> cutting_groups(const Job& job, const SheetSpec& default_sheet) {
  // std::string compares byte by byte (as unsigned chars), which is the order the maps show.
  std::map<std::pair<std::string_view, std::int64_t>, std::vector<std::size_t>> positions;
  for (std::size_t n = 0; n < job.parts.size(); ++n)
    positions[{job.parts[n].material, thickness_key(job.parts[n].thickness)}].push_back(n);
  std::vector<CuttingGroup> groups;
  groups.reserve(positions.size());
  // The keys view material names inside the job, so each name is copied into its group, which may
  // then outlive the job.
  for (const auto& [key, members] : positions) {
    groups.push_back({.material = std::string(key.first),
                      .thickness_key = key.second,
                      .sheet = sheet_for_material(job, key.first, default_sheet),
                      .items = nest_items(job, members)});
  }
  return groups;
}

std::vector<CuttingMap> nest_cutting_groups(std::span<const CuttingGroup> groups,
                                            const std::optional<std::vector<Offcut>>& offcuts, double min_usage) {
  std::vector<CuttingMap> maps;
  maps.reserve(groups.size());
  for (const CuttingGroup& group : groups) {
    // Turns the key back into a thickness, 1600 into 16, so every part of the group is nested with
    // the same rounded value.
    CuttingMap map{.material = group.material,
                   .thickness = static_cast<double>(group.thickness_key) / 100,
                   .sheet = group.sheet};
    // A copy, because the groups are read-only here and the offcut step consumes its list.
    std::vector<NestItem> remaining = group.items;
    if (offcuts) {
      OffcutNesting cut = nest_with_offcuts(*offcuts, group.material, map.thickness, std::move(remaining),
                                            group.sheet.kerf, min_usage);
      map.offcut_sheets = std::move(cut.sheets);
      // The list was moved away in the call, so it must be refilled before nest_sheets reads it.
      remaining = std::move(cut.remaining);
    }
    map.result = nest_sheets(remaining, group.sheet);
    maps.push_back(std::move(map));
  }
  return maps;
}

std::vector<CuttingMap> build_cutting_maps(const Job& job, const SheetSpec& default_sheet,
                                           const std::optional<std::vector<Offcut>>& offcuts, double min_usage) {
  return nest_cutting_groups(cutting_groups(job, default_sheet), offcuts, min_usage);
}

std::optional<std::filesystem::path> offcut_store_path(const std::optional<std::filesystem::path>& config_folder) {
  if (!config_folder) return std::nullopt;
  return *config_folder / "offcuts.json";
}

// A missing folder, a missing or unreadable file and a text that does not load all give an empty
// list, so callers have no error to handle.
std::vector<Offcut> load_store_file(const std::optional<std::filesystem::path>& config_folder) {
  const std::optional<std::filesystem::path> path = offcut_store_path(config_folder);
  if (!path) return {};
  Result<std::optional<std::string>> text = read_file_if_present(path->string());
  // Two checks: the first is for a failed read, the second for a file that is not there.
  if (!text || !*text) return {};
  Result<std::vector<Offcut>> offcuts = load_offcut_store(**text);
  return offcuts ? std::move(*offcuts) : std::vector<Offcut>{};
}

}  // namespace velk
