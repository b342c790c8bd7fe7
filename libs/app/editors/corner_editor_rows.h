#pragma once
// The corner unit editor's grid as rows. Every row is always shown.
#include <vector>

#include "app/editors/editor_rows.h"
#include "core/model/project.h"

namespace velk {

std::vector<EditorRow> corner_grid_rows(const Project& project, const Corner& corner);

}  // namespace velk
