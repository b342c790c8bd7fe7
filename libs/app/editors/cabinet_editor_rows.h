#pragma once
// The cabinet editor's grids as rows: its own fields, and the kitchen options. Rows that only make
// sense in some states are left out while the state does not hold.
#include <vector>

#include "app/editors/editor_rows.h"
#include "core/model/project.h"

namespace velk {

std::vector<EditorRow> cabinet_grid_rows(const Project& project, const Cabinet& cabinet);
std::vector<EditorRow> kitchen_option_rows(const Project& project, const Cabinet& cabinet);

// The hole spacing of a handle the user ticks on.
inline constexpr double new_handle_centres = 128;
// The widest rails the kitchen options send.
inline constexpr double widest_rails = 200;

}  // namespace velk
