#pragma once
// The JSON forms that record patches go through, one per record type.
#include "core/design/patches.h"
#include "core/model/object_tree.h"

namespace velk {

// A tree panel and a block without their "type" key.
const RecordForm<FreePanel>& free_panel_form();
const RecordForm<Block>& block_form();

}  // namespace velk
