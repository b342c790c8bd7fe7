#pragma once
// What the Properties tab says about the selection: its title and the part inspector's rows.
#include <string>
#include <string_view>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct App;

// The part that the newest selection key names; none when that key no longer resolves or the
// last build failed.
const BuiltPart* last_selected_part(const App& app);

// "Hardware" while an object is focused, a single part's designation and name, "Parts selected: 3",
// or "Nothing selected"; translated except a part's own texts.
std::string properties_title(const App& app);

// "L1 2, W1 0.4": the greatest banding thickness on each side, in the order L1, L2, W1, W2, of the
// sides that carry one; "none" (translated) when none does.
std::string banded_sides_text(const PartBody& part);

struct InspectorRow {
  std::string_view label;  // English
  std::string value;
  bool operator==(const InspectorRow&) const = default;
};
// Part, material, cut size, size in project, box origin, edge banding and holes.
std::vector<InspectorRow> part_inspector_rows(const BuiltPart& part);

}  // namespace velk
