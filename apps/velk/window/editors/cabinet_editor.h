#pragma once
// The editors of a cabinet and of a corner unit, drawn from the project each frame. They change
// nothing: every finished edit is appended to `pending`, which the caller runs after drawing.
#include "app/field_edits.h"
#include "core/model/project.h"

namespace velk {

// The cabinet's grid, the "Kitchen" section, its partitions, shelves and drawer fronts, and
// "Delete cabinet".
void cabinet_editor(const Project& project, const Cabinet& cabinet, PendingEdits& pending);
void kitchen_options_grid(const Project& project, const Cabinet& cabinet, PendingEdits& pending);
void cabinet_division_lists(const Project& project, const Cabinet& cabinet, PendingEdits& pending);

// The corner unit's grid, its shelves with "+ Shelf", "Explode into panels" and "Delete corner unit".
void corner_unit_editor(const Project& project, const Corner& corner, PendingEdits& pending);

}  // namespace velk
