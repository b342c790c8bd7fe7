#pragma once
// The fields of the New material and New edge banding boxes, over the tab's values: each number
// is a formula field that writes straight into the values. The name field's focus decides
// whether a taken name is replaced by a free one.
#include "app/project_tab_values.h"

namespace velk {

// The material's rows in the grid "new_mat"; the warning shows while `name_exists`. True while
// the name field has the keyboard.
bool new_material_form(NewMaterialValues& values, bool name_exists);
// The edge banding's rows in the grid "new_edge".
bool new_edge_form(NewEdgeValues& values, bool name_exists);

}  // namespace velk
