#include "core/io/project_files/migrate_project.h"

#include <string>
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

}  // namespace

void migrate_project(Project& project) {
  const RenameTable table = former_fastener_names();
  for (Cabinet& cab : project.cabinets.edited()) rename(table, cab.fastener);
  for (Corner& corner : project.corners.edited()) rename(table, corner.fastener);
  for (FastenerInst& inst : project.fasteners) rename(table, inst.kind);
  for (Def& def : project.fastener_defs) {
    rename(table, def.name);
    for (auto& [item, count] : def.items) rename(table, item);
  }
}

}  // namespace velk
