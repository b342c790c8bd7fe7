#pragma once
// An editor's grid drawn from its rows: the label column, then each row's widget over the stored
// value; what the user finished goes through the row's commit into the pending edits.
#include <cstdint>
#include <span>
#include <string_view>

#include "app/editors/editor_rows.h"

namespace velk {

// `grid_key` with the object's id names the grid, so two objects' grids keep their own widget
// state; the probe names the grid's widgets after `grid_key`.
void draw_editor_grid(std::string_view grid_key, std::uint32_t object_id, std::span<const EditorRow> rows, PendingEdits& pending);

}  // namespace velk
