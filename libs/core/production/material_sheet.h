#pragma once
// The stock sheet the parts of one material are nested on.
#include <string_view>

#include "core/production/job.h"
#include "core/production/nest.h"

namespace velk {

// The project material named by the text before the first carriage return gives its sheet, and
// its kerf and trim where set (the fallback's where not); a material the project does not name,
// and every material of a Bazis model, uses the fallback.
SheetSpec sheet_for_material(const Job& job, std::string_view material, const SheetSpec& fallback);

}  // namespace velk
