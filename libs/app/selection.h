#pragma once
// The window's selection: the active document's part keys (newest last) and the object focused
// in the model structure, which stands in for the selection when no part is selected. How picks
// change it and what object ids it names. With the last parts build failed every query answers
// empty and picks change nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct App;

// The parts the selection can name: none while the last build failed.
const std::vector<BuiltPart>* selectable_parts(const App& app);

// The object a pick of the part names: its free panel, also inside a block; else its unit.
std::uint32_t selected_object_id(const BuiltPart& part);

// The parts the selection's keys name, in selection order; keys whose part is gone are skipped.
std::vector<std::size_t> resolve_selection(const App& app);

// A click on a part, or on empty space (none, or an index past the list). Plain: the part alone,
// the focus cleared, or nothing selected. Additive: the part toggled in or out, empty space
// changes nothing, the focus stays.
void select_part(App& app, std::optional<std::size_t> index);
// Before a context menu opens on a part: a part already selected keeps the selection, another
// one is selected alone.
void ensure_part_selected(App& app, std::optional<std::size_t> index);
// A rubber band ended over these parts: unless additive the selection and the focus are cleared
// first; each part not selected yet is appended, in the given order.
void select_band_parts(App& app, std::span<const std::size_t> indices, bool additive);

// The distinct objects of the selected parts, in order of first appearance.
std::vector<std::uint32_t> selected_object_ids(const App& app);
// The selected objects, else the focused object, else none: what Delete acts on.
std::vector<std::uint32_t> target_object_ids(const App& app);
// Every part, in list order, of the selected objects: the views highlight whole objects.
std::vector<std::size_t> selected_object_part_indices(const App& app);

}  // namespace velk
