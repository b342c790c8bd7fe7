#pragma once
// Result lines of the reading tools: the parts list, material usage, sheet usage and cutting totals.
#include <span>
#include <string>
#include <vector>

#include "core/production/job.h"
#include "core/production/material_sheet.h"
#include "core/production/material_usage.h"
#include "core/production/nest.h"
#include "core/production/offcuts.h"

namespace velk {

// The header line and one line per part of the job.
std::string parts_list_text(const Job& job);

// One line per row: "name — quantity unit[ × price = amount]".
std::string usage_lines_text(std::span<const UsageRow> rows);

// Each sheet's covered share as a whole percentage, halves to even: "87%".
std::vector<std::string> sheet_usage_texts(std::span<const SheetLayout> sheets, const SheetSpec& sheet);

// The job's parts nested per material text and thickness (hundredths of a millimetre), groups
// ordered by the text byte for byte and then by the thickness.
std::vector<CuttingMap> cutting_maps_by_material(const Job& job, const SheetSpec& fallback);

// Totals of the cutting maps per material, with the parts that fit on no sheet; "No parts." for none.
std::string cut_text(const Job& job, const SheetSpec& fallback);

}  // namespace velk
