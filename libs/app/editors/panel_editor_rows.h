#pragma once
// The grids of the free panel editor and of the countertop editor as rows.
#include <vector>

#include "app/editors/editor_rows.h"
#include "core/model/project.h"

namespace velk {

// The built size the free panel's "Dimensions" row shows.
struct BuiltSize {
  double length = 0, width = 0, thickness = 0;
};

// Name, material, purpose, grain, the built dimensions and the origin of a free panel.
std::vector<EditorRow> free_panel_grid_rows(const Project& project, const FreePanel& panel, const BuiltSize& built);
// Name, length, depth, position, material and edge banding of a countertop.
std::vector<EditorRow> countertop_grid_rows(const Project& project, const Countertop& countertop);

}  // namespace velk
