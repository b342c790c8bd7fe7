#pragma once
// The one drawer of editor rows, for the Properties tab's grids and the Project tab's cards alike:
// each row's label, then the widget of its kind over the stored value; what the user finished goes
// through the row's commit into the pending edits.
#include <cstdint>
#include <span>

#include "app/editors/editor_rows.h"

namespace velk {

// The rows one below the other in the caller's spacing and field width. The widgets keep their
// state under their row's key and `object_id`, so two objects' rows keep their own.
void draw_editor_rows(std::span<const EditorRow> rows, std::uint32_t object_id, PendingEdits& pending);

}  // namespace velk
