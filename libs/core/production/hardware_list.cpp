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
  HardwareTally tally;
  // Where the last build was of this project, each unit's fasteners are counted as it planned
  // them; only the instances' are planned here.
  if (const std::optional<KeptUnitFasteners> kept = kept_unit_fasteners(project)) {
    for (const auto* list : {&kept->cabinets, &kept->corners})
      for (const std::vector<FastenerCount>* unit : *list)
        for (const FastenerCount& c : *unit) tally.add(c.name, c.count);
    for (const FastenerCount& c : fastener_counts(VELK_TRY(plan_instance_fasteners(project, parts))))
      tally.add(c.name, c.count);
  } else {
    for (const FastenerCount& c : fastener_counts(VELK_TRY(plan_fastener_holes(project, parts))))
      tally.add(c.name, c.count);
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
