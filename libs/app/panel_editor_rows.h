#pragma once
// The grids of the free panel editor and of the countertop editor as rows.
#include <span>
#include <vector>

#include "app/editor_rows.h"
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

// The purpose and grain lists, in the order the open list shows them; labels shown as written.
std::span<const ChoiceEntry> panel_purpose_choices();
std::span<const ChoiceEntry> panel_grain_choices();

}  // namespace velk
