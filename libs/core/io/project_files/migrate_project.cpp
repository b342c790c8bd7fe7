#include "core/io/project_files/migrate_project.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>

#include "core/i18n/bazis_terms.h"
#include "core/model/fastener_defs.h"

namespace velk {

namespace {

using RenameTable = std::unordered_map<std::string, std::string>;

// Former name to current name; of two built-ins with one former name the later wins.
RenameTable former_fastener_names() {
  RenameTable table;
  for (const Def& def : builtin_fastener_defs()) {
    std::string former = lookup_bazis_term("fastener." + def.name);
    if (!former.empty()) table.insert_or_assign(std::move(former), def.name);
  }
  return table;
}

void rename(const RenameTable& table, std::string& name) {
  if (auto it = table.find(name); it != table.end()) name = it->second;
}

void rename(const RenameTable& table, std::optional<std::string>& name) {
  if (name) rename(table, *name);
}

// Only a unit whose fastener has a former name is written to, so the others stay shared.
// Units mostly share one fastener, so a name is looked up only when it differs from the last.
template <class Unit>
void rename_units(const RenameTable& table, SharedList<Unit>& units) {
  std::optional<std::string> last;
  bool last_renamed = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::optional<std::string>& f = std::as_const(units)[i].fastener;
    if (!f) continue;
    if (*f != last) {
      last = *f;
      last_renamed = table.contains(*f);
    }
    if (last_renamed) rename(table, units.edit(i).fastener);
  }
}

}  // namespace

bool a_former_name_is_ascii() {
  static const bool ascii = std::ranges::any_of(former_fastener_names(), [](const auto& entry) {
    return std::ranges::all_of(entry.first, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  });
  return ascii;
}

void migrate_project(Project& project) {
  const RenameTable table = former_fastener_names();
  rename_units(table, project.cabinets);
  rename_units(table, project.corners);
  for (FastenerInst& inst : project.fasteners) rename(table, inst.kind);
  for (Def& def : project.fastener_defs) {
    rename(table, def.name);
    for (auto& [item, count] : def.items) rename(table, item);
  }
}

}  // namespace velk
