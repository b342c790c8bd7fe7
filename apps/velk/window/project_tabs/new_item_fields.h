#pragma once
// The fields of the New material and New edge banding boxes, over the tab's values: each number
// is a formula field that writes straight into the values. The name field's focus decides
// whether a taken name is replaced by a free one.
#include "app/any_intent.h"
#include "app/project_tab_values.h"

namespace velk {

// The material's rows in the grid "new_mat"; the warning shows while `name_exists`. Its texture
// row's "Choose…" opens the texture picker for the form, which writes the pick into the form.
// True while the name field has the keyboard.
bool new_material_fields(NewMaterialValues& values, bool name_exists, Outbox& out);
// The edge banding's rows in the grid "new_edge".
bool new_edge_banding_fields(NewEdgeValues& values, bool name_exists);

}  // namespace velk
