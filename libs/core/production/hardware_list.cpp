#include "core/production/hardware_list.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/hardware_drill.h"

namespace velk {

namespace {

// Adds to the first row of the same name, else appends; the index keeps long lists linear.
class HardwareTally {
 public:
  void add(const std::string& name, std::uint64_t count) {
    auto [at, fresh] = index_.try_emplace(name, rows_.size());
    if (fresh) rows_.push_back({name, count});
    else rows_[at->second].count += count;
  }
  std::vector<HardwareRow> take() { return std::move(rows_); }

 private:
  std::vector<HardwareRow> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace

Result<std::vector<HardwareRow>> collect_hardware(const Project& project, std::span<const BuiltPart> parts) {
  const std::vector<PlannedFastener> plan = VELK_TRY(plan_fastener_holes(project, parts));
  HardwareTally tally;
  for (const PlannedFastener& planned : plan) {
    const std::uint64_t fasteners = planned.positions.size();
    if (planned.def.items.empty()) {
      tally.add(planned.def.name, fasteners);
      continue;
    }
    for (const auto& [name, per_fastener] : planned.def.items) tally.add(name, per_fastener * fasteners);
  }
  std::vector<HardwareItem> tree;
  collect_furniture(project.objects, Frame{}, tree);
  for (const HardwareItem& item : tree) tally.add(item.furniture.name, 1);
  // A cabinet the last build kept brings its hardware along; only the others make theirs again.
  const std::vector<const std::vector<HardwareItem>*> kept = kept_cabinet_hardware(project);
  for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
    const std::vector<HardwareItem> made = kept[i] ? std::vector<HardwareItem>{} : build_cabinet_hardware(project, project.cabinets[i]);
    for (const HardwareItem& item : kept[i] ? *kept[i] : made) tally.add(item.furniture.name, 1);
  }

  std::vector<HardwareRow> rows = tally.take();
  std::stable_sort(rows.begin(), rows.end(), [](const HardwareRow& l, const HardwareRow& r) {
    if (l.name != r.name) return l.name < r.name;  // std::string compares bytes as unsigned
    return l.count < r.count;
  });
  return rows;
}

Result<std::vector<HardwareRow>> list_hardware(const Project& project) {
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  return collect_hardware(project, parts);
}

}  // namespace velk
