#pragma once
// The cutting maps of a job: its parts grouped by material text and thickness, each group cut from
// the stored offcuts first (when a store is given) and then from new sheets. Making the groups is
// quick and reads the job; nesting them is the slow half and reads only the groups, so it can run
// on a worker with copies.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/offcut.h"
#include "core/production/job.h"
#include "core/production/material_sheet.h"
#include "core/production/nest.h"
#include "core/production/offcuts.h"

namespace velk {

// The sheet of every material that the project does not name, and of every Bazis model material.
inline constexpr SheetSpec window_default_sheet{2800, 2070, 4, 10};
// A stored offcut is used only when the parts cover at least this share of it.
inline constexpr double window_offcut_usage = 0.3;

// The parts of one material text and one thickness, ready to nest.
struct CuttingGroup {
  std::string material;
  std::int64_t thickness_key = 0;  // the thickness in hundredths of a millimetre
  SheetSpec sheet;
  std::vector<NestItem> items;  // in job order
  bool operator==(const CuttingGroup&) const = default;
};

// A thickness in hundredths of a millimetre, halves away from zero; beyond the range the nearest
// limit, not a number 0.
std::int64_t thickness_key(double thickness);

// The items of the parts at `positions`, in that order: each part's blank, fixed when its grain is set.
std::vector<NestItem> nest_items(const Job& job, std::span<const std::size_t> positions);

// The groups ordered by material text (byte order), then by thickness.
std::vector<CuttingGroup> cutting_groups(const Job& job, const SheetSpec& default_sheet);

// One map per group, in the groups' order. With an offcut list each group is cut from the
// matching offcuts first; the rest goes onto new sheets.
std::vector<CuttingMap> nest_cutting_groups(std::span<const CuttingGroup> groups,
                                            const std::optional<std::vector<Offcut>>& offcuts, double min_usage);

// Both steps at once. Never fails.
std::vector<CuttingMap> build_cutting_maps(const Job& job, const SheetSpec& default_sheet,
                                           const std::optional<std::vector<Offcut>>& offcuts, double min_usage);

// `offcuts.json` in the configuration folder.
std::optional<std::filesystem::path> offcut_store_path(const std::optional<std::filesystem::path>& config_folder);
// The store's offcuts; an empty list without a folder, or when the file is missing, unreadable or
// refused.
std::vector<Offcut> load_store_file(const std::optional<std::filesystem::path>& config_folder);

}  // namespace velk
