/*
 * Picks the sheet size, kerf and trim for a material; the first project material with the matching
 * name wins, and kerf and trim fall back separately.
 */
#include "core/production/material_sheet.h"

#include "core/util/paths.h"

namespace velk {

SheetSpec sheet_for_material(const Job& job, std::string_view material, const SheetSpec& fallback) {
  if (!job.project) return fallback;
  const std::string_view name = name_without_article(material);
  for (const Material& m : job.project->materials) {
    if (m.name != name) continue;
    return {m.sheet[0], m.sheet[1], m.kerf.value_or(fallback.kerf), m.trim.value_or(fallback.trim)};
  }
  return fallback;
}

}  // namespace velk
