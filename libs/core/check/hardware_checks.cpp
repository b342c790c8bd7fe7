#include "core/check/hardware_checks.h"

#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "core/check/kept_hardware.h"
#include "core/i18n/message.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/joint.h"

namespace velk {

namespace {

// The first part built from each tree panel. Unit parts carry panel 0, which names no panel, so
// an instance that names 0 has no panel there (as the fastener plan sees it too).
class FirstPartOfPanel {
 public:
  explicit FirstPartOfPanel(std::span<const BuiltPart> parts) {
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i].panel != 0) first_.try_emplace(parts[i].panel, i);
  }
  std::optional<std::size_t> operator()(Id id) const {
    const auto it = first_.find(id);
    if (it == first_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<Id, std::size_t> first_;
};

}  // namespace

std::vector<StrayRow> stray_hardware_holes(const Project& project, std::span<const BuiltPart> built) {
  // The expansion has drilled the hardware already; what misses is counted afresh (a part's
  // holes never change which holes enter it).
  return stray_hardware_rows(hardware_groups(project).groups, built);
}

std::vector<StrayRow> stray_hardware_holes(const Project& project) {
  const auto parts = expand_parts(project);
  if (!parts) return {};
  return stray_hardware_holes(project, *parts);
}

std::vector<FastenerProblem> fastener_problems(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<FastenerProblem> problems;
  if (project.fasteners.empty()) return problems;
  const FirstPartOfPanel part_of_panel(parts);
  for (const FastenerInst& inst : project.fasteners) {
    const auto a = part_of_panel(inst.a);
    const auto b = part_of_panel(inst.b);
    if (!a || !b) {
      problems.push_back({inst.id, fmt::format(msg("“{}” {}: no panel {} or {}"), inst.kind, inst.id, inst.a, inst.b)});
      continue;
    }
    if (!find_joint(parts, *a, *b) && !find_joint(parts, *b, *a))
      problems.push_back(
          {inst.id, fmt::format(msg("“{}” {}: panels {} and {} no longer join"), inst.kind, inst.id, inst.a, inst.b)});
  }
  return problems;
}

std::vector<FastenerProblem> fastener_problems(const Project& project) {
  const auto parts = expand_parts(project);
  if (!parts) return {};
  return fastener_problems(project, *parts);
}

}  // namespace velk
